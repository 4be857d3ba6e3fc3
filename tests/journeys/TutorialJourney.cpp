/*
 * Plays the tutorials by tapping where they point, while trying to get them off course. Most tests
 * launch at a stage with some lessons taken off the list of played ones, bring about the event
 * that starts the lesson, and let Follow tap through lines, pointers and popups until the teaching
 * stops. A log listener collects lines about tutorials along the way, so a lesson that skipped a
 * step is noticed even when it ends normally. The later tests look at lessons that cannot run as
 * planned, which must end and give the screen back.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/Tables.h"
#include "driver/Sight.h"
#include "driver/Staging.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "progress/quests/QuestSystem.h"
#include "shop/ShopSystem.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"
#include "world/InGameBase.h"
#include "world/rooms/Jailer.h"

namespace cellworks {
namespace {

constexpr int kGate = 30101;
constexpr int kSaw = 32301;
constexpr int kPaint = 32304;
constexpr int kGuard = 41101;
constexpr int kPainter = 44101;

// Each scenario is started by what starts it in play, and is played by tapping only where it points.
class TutorialJourney : public Journey {
 protected:
  static bool Teaching() { return TutorialSystem::Instance().IsActive(); }

  // The keys are removed after the launch, so the start itself does not begin these lessons. A
  // test that wants them at a start has to save and relaunch.
  void LaunchUntaught(int stage, const std::vector<std::string>& keys, const Action& edit = {}) {
    LaunchAtStage(stage, edit);
    for (const std::string& key : keys) User().Tutorial.Remove(key);
  }

  // Takes the popup that is open as a player does who wants to get on.
  void GetOn() {
    for (const char* button :
         {"PopupNewCard/closeBtn", "PopupGacha/skipBtn", "PopupGacha/closeBtn", "PopupLevelUpCard/closeBtn",
          "PopupNewRoom/closeBtn", "PopupReward/closeBtn", "PopupCharge/closeBtn", "PopupCardChange/closeBtn",
          "PopupEventReward/OkBtn", "PopupPackage/closeBtn", "PopupMessage/closeBtn",
          "PopupInsufficient/closeBtn", "PopupShop/closeBtn"}) {
      // Taps one button at most, the first in the list that can be reached, and does nothing when
      // there is none. Follow calls it again on its next turn, so stacked popups close one after
      // another.
      if (Reaches(button)) return Tap(button);
    }
  }

  // A text of the popup in front that lies under the frame's edge would be read cut in two; one that a
  // button in front hides is not read. The box of a line reaches a little below its letters.
  void ExpectTextsWholeAround(const Rect& frame) {
    constexpr Vec2 kSlack{4, 4};
    const Ref<Quv::UIBase> popup = Quv::UISystem::Instance().GetOpenPopupLastUI();
    if (!popup) return;
    const auto inPopup = [&](const Node* node) {
      while (node && node != &popup->GetNode()) node = node->Parent();
      return node != nullptr;
    };
    const std::vector<sight::Seen> seen = sight::Everything();
    // Everything lists what is seen from back to front, so the elements after this one are those
    // that may cover it.
    for (auto at = seen.begin(); at != seen.end(); ++at) {
      const Ref<Label> label = at->node->Get<Label>();
      if (!label || label->Text().empty() || !inPopup(at->node.Get())) continue;
      const Rect text = label->TextBounds().Intersection(at->bounds);
      const bool hidden = std::any_of(at + 1, seen.end(), [&](const sight::Seen& front) {
        return front.node->Get<Button>() && front.bounds.Contains(text.Center());
      });
      // Both tests allow 4 units. With a frame from 100 to 200, a text from 198 to 230 shrinks to
      // start at 202 and counts as outside, while one from 190 to 230 is cut and fails.
      const bool inside = Rect{frame.min - kSlack, frame.max + kSlack}.Intersection(text) == text;
      const bool outside = Rect{text.min + kSlack, text.max - kSlack}.Intersection(frame).Empty();
      EXPECT_TRUE(text.Empty() || hidden || inside || outside) << label->Text();
    }
  }

  // Tries to derail the step first: the back key, and taps on the HUD's corners and the sides of the screen.
  void TapPointer() {
    const Rect around = sight::Require("Point/maskTrans").bounds;
    ExpectTextsWholeAround(around);
    // Taps are given in pixels, while the bounds on screen are in the layout's units.
    const Rect frame = ToPixels(around);
    const Vec2 size = options.size;
    const std::vector<std::string> screens = OpenScreens();
    Back();
    for (const Vec2 stray : {Vec2{size.x - 40, 30}, Vec2{60, size.y - 50}, Vec2{30, size.y / 2}}) {
      // A point inside the frame is left out, as a tap there would be the right one and would move
      // the lesson on.
      if (!frame.Contains(stray)) Tap(stray);
    }
    // The back key and the stray taps must neither open nor close a screen.
    EXPECT_EQ(OpenScreens(), screens);
    TapThrough("clickobj");
  }

  // Stops early after this many of the tutorial's lines and pointers.
  void Follow(int prompts = 1000) {
    UntilTrue(Teaching, "a tutorial");
    for (int turns = 0; Teaching() && prompts > 0; ++turns) {
      ASSERT_LT(turns, 600) << "the tutorial does not end";
      const bool points = Sees("clickobj");
      const bool says = Sees("Say/context");
      Wait(0.3);
      // The pointer must be there before and after the short wait, so one that is just
      // disappearing is not tapped.
      if (points && Sees("clickobj")) {
        TapPointer();
        --prompts;
      } else if (says) {
        Tap(options.size / 2);
        // One tap may not be enough to dismiss a line, so a second follows only if the line is
        // still up.
        if (Sees("Say/context")) Tap(options.size / 2);
        --prompts;
      } else {
        GetOn();
      }
    }
  }

  void FollowWithoutSkips() {
    Follow();
    EXPECT_THAT(skipped, testing::IsEmpty());
    // A lesson may slow or stop time, and must put it back when it ends.
    EXPECT_EQ(Time::Scale(), 1);
  }

  // Goes through the stage clear and its popups up to the tutorial that follows them.
  void ClearStage() {
    for (QuestData& quest : User().QuestData) staging::ReceiveQuest(quest);
    // A copy, because the loop below fills the list itself and the original is put back later.
    const RecordList<std::string> played = User().Tutorial;
    for (const char* key : TutorialSystem::kKeys) {
      if (!User().Tutorial.Contains(key)) User().Tutorial.Add(key);
    }
    // With each lesson marked as played, the restart starts none of them. The real list returns
    // just before the clear, so the lesson under test starts there.
    User().Save(SaveDataType::All);
    Relaunch();
    ClosePopups();
    User().Tutorial = played;
    Press("HUDQuest/nextStageBtn");
    Press("PopupStageClear/NextStageBtn");
    // Hides popups for up to 50 seconds without failing itself; if no lesson has begun by then,
    // the Follow that comes next reports it.
    for (int turns = 0; turns < 100 && !Teaching(); ++turns) {
      Wait(0.5);
      if (const auto popup = Quv::UISystem::Instance().GetOpenPopupLastUI()) popup->Hide();
    }
  }

  void EnterTheEvent() {
    Press("HUDBottom/EventBtn");
    Press("EnterBtn");
    // The mode flag alone is not enough, since it flips while the switch is still going on.
    UntilTrue([] { return GameRoot::isEventMode && !InGameBase::Instance().IsSwitching(); }, "the event");
    Wait(0.5);
  }

  std::vector<std::string> skipped;

 private:
  const log::Listener listener_{[this](log::Level /*level*/, std::string_view line) {
    // The search minds case. This member comes after skipped, so the listener is gone before the
    // list it writes to.
    if (line.find("tutorial") != std::string_view::npos) skipped.emplace_back(line);
  }};
};

TEST_F(TutorialJourney, OneToFourLeadANewPlayerToAWorkingSawmill) {
  Launch();
  FollowWithoutSkips();
  EXPECT_TRUE(User().GetRoomData(kSaw)->IsOpend);
  EXPECT_EQ(User().GetRoomData(kSaw)->Level, 2);
  EXPECT_EQ(User().Tutorial.size(), 4U);
  EXPECT_EQ(CountEvents("m_funnel_tutorial_2_3"), 1);
}

TEST_F(TutorialJourney, QuittingInTheMiddleSkipsTheScenarioAndLeavesThePlayerInCharge) {
  Launch();
  Follow(3);
  Relaunch();
  EXPECT_FALSE(Teaching());
  EXPECT_EQ(Time::Scale(), 1);
  InGameBase::Instance().GotoRoom(kGate);
  // The player works the gate by hand after the quit; money in the store shows that the taps reach
  // the game again.
  Press("30101/btnSlot");
  UntilTrue([] { return User().StoreMoney.Get() > 0; }, "an item to be sold", 60);
}

TEST_F(TutorialJourney, NoScenarioOutlivesAQuit) {
  log::SetPrintLevel(log::Level::Error);
  LaunchAtStage(4);
  for (const std::string key : TutorialSystem::kKeys) {
    SCOPED_TRACE(key);
    User().Tutorial.Remove(key);
    TutorialSystem::Instance().StartTutorial(key);
    // At this stage some lessons may decline to start, and there is nothing to follow then.
    if (Teaching()) Follow(2);
    Relaunch();
    ClosePopups();
    EXPECT_FALSE(Teaching());
    // A button of the HUD can be reached, so no cover of the lesson was left behind.
    EXPECT_TRUE(Reaches("HUDBottom/InvenBtn"));
  }
}

TEST_F(TutorialJourney, FiveSeatsTheFirstWarden) {
  LaunchUntaught(2, {"Five"});
  // Raises the saw to the level the first quest asks for, which completes it without play. The
  // quest value is of a wider type, so it is clamped to fit.
  User().GetRoomData(kSaw)->LevelProperty.Set(Saturate32(QuestSystem::RowOf(1)->quest_value));
  Press("questComponents0");
  Press("clearBtn");
  for (int turns = 0; turns < 30 && !Teaching(); ++turns) {
    Wait(0.3);
    GetOn();
  }
  FollowWithoutSkips();
  EXPECT_TRUE(User().isRoomAuto(kGate));
}

TEST_F(TutorialJourney, SixOpensTheGoldChestWithTheKeyOfStageTwo) {
  LaunchUntaught(2, {"Six"});
  ClearStage();
  const int gems = User().Cash.Get();
  FollowWithoutSkips();
  EXPECT_EQ(CountEvents("m_open_box"), 1);
  // The key is spent and the gems are untouched, so the lesson opens the chest at the key price.
  EXPECT_EQ(User().GetItemData(Config::GOLD_KEY_ITEM_IDX)->Count, 0);
  EXPECT_EQ(User().Cash.Get(), gems);
}

class PaintShopTutorial : public TutorialJourney {
 protected:
  void ChooseThePainter(int copies) {
    // The rooms are opened directly and the hotdogs are there to pay for a level. With three
    // copies the lesson raises the card to level 2; with one copy there is nothing to spend on a
    // level and it ends with the card seated.
    LaunchUntaught(3, {"Seven"}, [copies] {
      for (auto& [idx, room] : User().CurRooms()) room.IsOpend = true;
      User().SetReward(Config::Card, kPainter, copies);
      User().EarnHotDog(20);
    });
    OpenEquipPopup(kPaint);
    Press("AutoEquipBtn");
  }
};

TEST_F(PaintShopTutorial, SevenLevelsTheCardThatAutomatesIt) {
  ChooseThePainter(3);
  FollowWithoutSkips();
  EXPECT_EQ(User().GetManagerData(kPainter)->ManagerLv, 2);
  EXPECT_TRUE(User().isRoomAuto(kPaint));
}

TEST_F(PaintShopTutorial, SevenAlsoEndsWithoutTheCopiesForALevel) {
  ChooseThePainter(1);
  FollowWithoutSkips();
  EXPECT_EQ(User().GetRoomData(kPaint)->Manager, kPainter);
}

TEST_F(TutorialJourney, EightShowsTheExchangeWithTheCardsOfStageThree) {
  LaunchUntaught(3, {"Eight"});
  ClearStage();
  FollowWithoutSkips();
  EXPECT_FALSE(IsOpen("PopupCardExchange"));
}

TEST_F(TutorialJourney, NineAndTenLeadIntoTheEventAndToItsFirstSpin) {
  LaunchUntaught(6, {"Nine", "Ten"});
  // Writes the shortened list to the save, so that the restart finds both lessons unplayed. Each
  // call to FollowWithoutSkips below takes one of them.
  User().Save(SaveDataType::UserData);
  Relaunch();
  FollowWithoutSkips();
  FollowWithoutSkips();
  EXPECT_TRUE(GameRoot::isEventMode);
  EXPECT_EQ(User().EvtRouletteData.JackPotCheckCnt, 1);
}

// The parameter makes the player a VIP, who is shown other buttons.
class TutorialWithAnAd : public TutorialJourney, public testing::WithParamInterface<bool> {};

TEST_P(TutorialWithAnAd, ThirteenAndFourteenShowTheBookAndTheRoulette) {
  LaunchUntaught(1, {"Thirteen", "Fourteen"});
  ClearStage();
  GameRoot::Instance().ShopSystem.VIP = GetParam();
  FollowWithoutSkips();
  EXPECT_EQ(User().GetBookData(1, 1)->isReceive, 1);
  // The balance equals the book's reward even after the spin, so the spin in the lesson costs no
  // coins.
  EXPECT_EQ(User().RouletteCoin.Get(), Quv::Tables::GetTable<Quv::Collection>().GetData(1, 1).count);
  EXPECT_EQ(CountEvents("m_roulette_hit"), 1);
  // No ad reward may be recorded for either kind of player, so the lesson must not make anyone
  // watch an ad.
  EXPECT_EQ(CountEvents("m_ad_reward"), 0);
}

TEST_P(TutorialWithAnAd, ElevenAlwaysWins) {
  EditSheet("Define", "jackpot_chance_roulette_count", "value", "1");
  LaunchUntaught(6, {"Eleven"});
  GameRoot::Instance().ShopSystem.VIP = GetParam();
  EnterTheEvent();
  ClosePopups();
  // Plenty of coins, so that the spin cannot fail for lack of them.
  User().EarnRouletteCoin(1000);
  Reach("RouletteBtn");
  Press("runBtn");
  FollowWithoutSkips();
  EXPECT_EQ(CountEvents("m_roulette_jackpot", R"("result":"1")"), 1);
  UntilGone("PopupEventJackpot", 1);
}

INSTANTIATE_TEST_SUITE_P(AsVipOrNot, TutorialWithAnAd, testing::Bool());

TEST_F(TutorialJourney, TwelveShowsTheLaddersStakeOutCard) {
  LaunchUntaught(6, {"Twelve"});
  EnterTheEvent();
  ClosePopups();
  User().SetEventMainQuest(10, 0);
  Press("HUDBottom/HomeBtn");
  for (int turns = 0; turns < 100 && !Teaching(); ++turns) {
    Wait(0.3);
    GetOn();
  }
  FollowWithoutSkips();
}

constexpr int kFirstWorldPieces = 11;

struct LessonCase {
  int stage;
  // Keys separated by spaces, as Words splits them.
  const char* played;
  // Whether the first world's page of the book is full, so that the book has moved on from the piece that the
  // lesson points at.
  bool filled;
};

// Saves whose list lacks the lessons of stages passed: a bot that quit right after a stage advance, or older
// files.
const LessonCase kLessonCases[] = {
    {2, "One Two Three Four", false},
    {12, "One Two Three", true},
    {12, "One", true},
    {30, "Fourteen", true},
};

class LessonsMissed : public TutorialJourney, public testing::WithParamInterface<LessonCase> {};

TEST_P(LessonsMissed, ALessonThatCannotReachItsTargetEndsAtOnceAndCountsAsPlayed) {
  const LessonCase& lessons = GetParam();
  // Between two events, so that none is offered instead.
  clock.Set(*DateTime::FromCivil({2027, 1, 11, 12}));
  PrepareSave([&] {
    staging::EnterStage(lessons.stage);
    User().Tutorial.Clear();
    for (const auto key : Words(lessons.played)) User().Tutorial.Add(std::string(key));
    // An unfilled case stops at once because its flag is part of the condition. Otherwise pieces 1
    // to 11 are added as found yesterday and already received, which fills the page.
    for (int idx = 1; lessons.filled && idx <= kFirstWorldPieces; ++idx) {
      const Ref<BookData> piece = User().AddBookData(1, idx);
      piece->isReceive = 1;
      piece->earnItemTime = TimeSystem::GetCurTime().AddDays(-1);
    }
  });
  Launch();
  ClosePopups();
  // No case lists Thirteen as played, so this lesson is due in each of them.
  UntilTrue([] { return TutorialSystem::Instance().IsPlaying("Thirteen"); }, "the book's lesson");
  Follow();
  // A lesson that misses its target still goes on the list; otherwise it would come up again at
  // the next start.
  EXPECT_TRUE(User().Tutorial.Contains("Thirteen") && User().Tutorial.Contains("Fourteen"));
  if (lessons.filled) {
    // The steps after the one that missed are not tried, so none of them holds the screen.
    EXPECT_THAT(skipped, testing::Contains(testing::HasSubstr("TutorialThirteen cannot reach its target")));
    EXPECT_EQ(std::ranges::count_if(skipped, [](std::string_view line) { return line.find("Skipped") == 0; }),
              1);
  } else {
    EXPECT_THAT(skipped, testing::IsEmpty());
    EXPECT_EQ(User().GetBookData(1, 1)->isReceive, 1);
  }
  ClosePopups();
  Press("HUDBottom/InvenBtn");
  Until("PopupCardInventory");
}

INSTANTIATE_TEST_SUITE_P(Saved, LessonsMissed, testing::ValuesIn(kLessonCases));

TEST_F(TutorialJourney, FiveAndSixEndForAPlayerWhoWentAnotherWay) {
  LaunchUntaught(3, {"Five", "Six"}, [] {
    User().SetReward(Config::Card, kGuard, 1);
    // The guard already sits in another room, so the lessons find the card they are about taken.
    User().EquipManager(33101, kGuard);
  });
  for (const char* key : {"Five", "Six"}) {
    TutorialSystem::Instance().StartTutorial(key);
    Follow();
    ClosePopups();
  }
  // A popup that opens from the HUD shows that both lessons have let go of the screen.
  Press("HUDBottom/InvenBtn");
  Until("PopupCardInventory");
}

}  // namespace
}  // namespace cellworks
