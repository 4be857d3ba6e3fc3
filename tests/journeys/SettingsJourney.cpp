/*
 * Works the settings pages and the popups around them as a player would, and checks the effects on
 * host, which holds the links opened, the notifications, the clipboard and the frame rate. Several
 * tests kill or relaunch the game to see what was stored, and some move the clock or change the
 * language of host.
 */
#include <gmock/gmock.h>

#include "app/sound/SoundPlayer.h"
#include "app/ui/UISystem.h"
#include "data/LocalizeExtension.h"
#include "driver/Sight.h"
#include "guidance/settings/ConsentPopups.h"
#include "guidance/settings/PopupReview.h"
#include "platform/Device.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"

namespace cellworks {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using SettingsJourney = Journey;

TEST_F(SettingsJourney, SwitchesActAtOnceAndOutlastAKill) {
  LaunchAtStage(3);
  Press("HUD/OptionBtn");
  for (const char* control : {"BgmBtn", "EffectBtn", "SlowGraphicBtn", "NotiBtn"}) Press(control);
  // Run once before and once after the kill, with the options page open both times, since the
  // labels are read from it.
  const auto expectAllSwitched = [this] {
    EXPECT_FALSE(SoundPlayer::BGMVolumeOn());
    EXPECT_FALSE(SoundPlayer::SoundVolumeOn());
    EXPECT_EQ(host.targetFrameRate, 30);
    EXPECT_EQ(Text("BgmStateText"), "Off");
    EXPECT_TRUE(Sees("SlowGraphicBtn/on") && Sees("NotiBtn/off"));
    // Notifications are handed over when the game pauses, so the switch shows its effect only
    // there.
    SetPaused(true);
    EXPECT_THAT(host.notifications, IsEmpty());
    SetPaused(false);
  };
  expectAllSwitched();

  Press("PopupOption/closeBtn");
  Wait(1);
  Kill();
  Launch();
  Press("HUD/OptionBtn");
  expectAllSwitched();
}

TEST_F(SettingsJourney, NotificationsCoverWhatIsRunningAndAreClearedOnReturn) {
  EditSheet("ContentsOpen", "shop", "value", "3");
  EditSheet("ContentsOpen", "shop_random_card", "value", "5");
  EditSheet("Define", "free_chest_cooltime", "value", "1000");
  LaunchAtStage(3);
  User().BookData.Clear();
  // The cooldown starts now; after 3 seconds of play, about 997 of its 1000 are left when the game
  // pauses.
  User().ShopData.randomCardData->freeBoxTime = clock.LocalNow();
  Wait(3);

  SetPaused(true);
  // Asserted because the next lines read entry 2.
  ASSERT_THAT(host.notifications, ElementsAre(Key(2)));
  EXPECT_NEAR(host.notifications[2].delaySeconds, 997, 2);
  EXPECT_EQ(host.notifications[2].title, Localized("str_push_title_2"));
  SetPaused(false);
  EXPECT_THAT(host.notifications, IsEmpty());
}

TEST_F(SettingsJourney, LeavingTheLanguagePageRedrawsAllThatIsOnScreen) {
  const auto visibleTexts = [] {
    std::string texts;
    for (const sight::Seen& seen : sight::Everything()) {
      // A byte from 0xE0 to 0xEF starts a three-byte UTF-8 character, as Hangul and kana are;
      // digits and Latin letters have no such byte. The mask keeps the low bits alone, so it works
      // even where char is signed.
      const std::string text = sight::TextOf(*seen.node);
      // Only Korean and Japanese; the counters move.
      if (std::ranges::any_of(text, [](char c) { return (c & 0xf0) == 0xe0; })) texts += text + '\n';
    }
    return texts;
  };
  UseSettings(R"({"terms_url": "https://example.org"})");
  host.language = "ko";
  LaunchAtStage(6);
  Press("HUD/OptionBtn");
  Wait(1);
  const auto startedInKorean = visibleTexts();

  host.language = "ja";
  Relaunch();
  Press("HUD/OptionBtn");
  Press("LangBtn");
  Press("langBtns1");
  // Leads back to the options page, the same screen as in the Korean start, so the texts can be
  // compared whole.
  Back();
  EXPECT_EQ(visibleTexts(), startedInKorean);
  Press("OtherBtn");
  Press("TermsBtn");
  EXPECT_THAT(host.links, ElementsAre("https://example.org/terms/kr"));

  Relaunch();
  EXPECT_EQ(User().Language, Config::Language::ja);
}

TEST_F(SettingsJourney, ALinkPaysOnceForGood) {
  EditSheet("Define", "promotion_tam_gem", "value", "21");
  LaunchAtStage(1);
  for (const char* button : {"TamRewardBtn", "TamPlayBtn"}) {
    Press("HUD/OptionBtn");
    Press("LinksBtn");
    DoubleTap(button);
    // Each round ends in a kill, so the balance and the claimed reward come from the save; playing
    // in the second round adds nothing to the 21.
    Kill();
    Launch();
    EXPECT_EQ(User().Cash.Get(), 21);
  }
  // The second tap of the first double tap lands on the play button that has just taken the reward's place.
  EXPECT_EQ(host.links, std::vector<std::string>(3, platform::Settings().promotion_urls[1]));
}

TEST_F(SettingsJourney, SharingPaysOnceADay) {
  EditSheet("Define", "share_gem", "value", "11");
  // A minute before midnight, so that the day can turn within the test.
  clock.Set(DateTime::FromCivil({2027, 1, 4, 23, 59}).value());
  LaunchAtStage(1);
  Press("HUD/OptionBtn");
  Press("LinksBtn");
  Press("SharedRewardBtn");
  host.shareSucceeds = false;
  Press("PopupShare/SharedBtn");
  EXPECT_EQ(User().Cash.Get(), 0);

  host.shareSucceeds = true;
  Press("PopupShare/SharedBtn");
  EXPECT_EQ(host.clipboard, Localized("str_share_message"));
  Press("PopupOneLink/SharedBtn");
  Press("PopupShare/SharedBtn");
  EXPECT_EQ(User().Cash.Get(), 11);

  // Waits up to 60 seconds for the button, long enough for the next day to begin.
  Press("SharedRewardBtn", 60);
  EXPECT_EQ(clock.LocalNow().ToCivil().day, 5);
  Press("PopupShare/SharedBtn");
  EXPECT_EQ(User().Cash.Get(), 22);
}

TEST_F(SettingsJourney, TheReviewOpensTheStoreAndOnlyAYesIsKeptAsConsent) {
  UseSettings(R"({"store_url": "https://example.org/store"})");
  LaunchAtStage(1);
  Screens().OpenUI<PopupReview>(Screens(), &PopupReview::ShowPopup);
  DoubleTap("ReviewBtn");
  EXPECT_THAT(host.links, ElementsAre("https://example.org/store"));
  EXPECT_EQ(CountEvents("m_review_accept"), 1);

  const platform::Preferences& preferences = platform::Device::Instance().preferences;
  Screens().OpenUI<PopupTracking>();
  Press("noBtn");
  // A no is not stored as 0: the key stays absent.
  EXPECT_EQ(preferences.GetInt("TrackingEnabled"), std::nullopt);
  Screens().OpenUI<PopupTracking>();
  Press("okBtn");
  EXPECT_EQ(preferences.GetInt("TrackingEnabled"), 1);
  EXPECT_EQ(CountEvents("m_idfa_pop"), 2);
}

}  // namespace
}  // namespace cellworks
