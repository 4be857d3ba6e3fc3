/*
 * Plays the card-draw popup through the real interface, both for the gold chest bought with keys
 * or gems and for reward boxes that the game grants. The tests edit sheets, launch at a stage,
 * press buttons and then compare keys, gems and card copies. What they guard is the moment of
 * payment: a price is taken when the draw starts, while the cards may arrive at closing, at a
 * second opening or after a restart, and must arrive exactly once.
 */
#include <set>

#include "app/GameRoot.h"
#include "app/rewards/GoodsEffect.h"
#include "app/ui/UISystem.h"
#include "cards/draws/PopupGacha.h"
#include "shop/ShopSystem.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"

namespace cellworks {
namespace {

// Given as the index of a Gacha reward, whose count is then the number of copies in the box.
constexpr int kRewardPool = 101;
constexpr int kGuard = 41101;
constexpr int kOtherGuard = 41102;

class ChestJourney : public Journey {
 protected:
  // Sets the stage's card gift to zero before launching, so that Copies() starts at 0 and the
  // tests can compare plain totals.
  void LaunchWithoutCards(int stage, const Action& edit = {}) {
    EditSheet("MiniGameGive", std::to_string(stage), "card", "0");
    LaunchAtStage(stage, edit);
  }

  // The gold chest costs one key or 90 gems, and every draw from it is one copy.
  void OpenGoldChest(int keys, int gems) {
    EditSheet("ShopChest", "60003", "gem_price", "90");
    EditSheet("RandomGroup", "60003", "reward_value", "1");
    LaunchWithoutCards(3, [&] {
      User().SetReward(Config::Item, Config::GOLD_KEY_ITEM_IDX, keys);
      User().EarnCash(gems);
    });
    Press("HUDBottom/ShopBtn");
    Press("ChestTab");
    Press("boxList2/KeyBtn");
    Until("OneTryBtn");
    Wait(0.5);
  }

  // Opens a box with known cards instead of a random draw. The cards are captured by value, so the
  // callback does not depend on the caller's temporary list.
  static void OpenRewardBox(const PopupGacha::Cards& cards) {
    Screens().OpenUI<PopupGacha>(Screens(), [cards](PopupGacha& box) {
      box.Set(PopupGacha::RewardBox(), cards);
      box.SetRetryType(true, -1);
    });
  }

  static int Keys() { return User().GetItemData(Config::GOLD_KEY_ITEM_IDX)->Count; }
  // ManagerCount leaves out the first copy of an owned card, so one is added for each: a card
  // granted twice has a ManagerCount of 1 and adds 2 here.
  static int Copies() {
    int copies = 0;
    for (const ManagerData& card : User().ManagerData) copies += card.ManagerCount + 1;
    return copies;
  }
};

TEST_F(ChestJourney, AKeyOpensItOnceAndGemsOpenAnother) {
  OpenGoldChest(1, 100);
  DoubleTap("OneTryBtn");
  Until("pushBtn");
  EXPECT_EQ(Keys(), 0);
  // The double tap may start only one draw: the key pays for it, and the gems are not touched as a
  // second payment.
  EXPECT_EQ(User().Cash.Get(), 100);

  Wait(1);
  EXPECT_EQ(Text("gachaCnt"), "1");
  Tap("pushBtn");
  Wait(0.5);
  EXPECT_TRUE(Sees("cardPrefab"));
  EXPECT_EQ(Text("gachaCnt"), "0");
  SkipToResult();
  EXPECT_EQ(Text("retryGoodsText"), "90");
  Press("retryCashBtn");
  SkipToResult();
  EXPECT_EQ(User().Cash.Get(), 10);
  EXPECT_FALSE(Sees("retryCashBtn"));
  // Two draws are paid for by now, yet their cards join the collection only when the popup closes,
  // which makes the total 2 below.
  EXPECT_EQ(Copies(), 0);

  Press("PopupGacha/closeBtn");
  UntilGone("PopupGacha");
  EXPECT_EQ(Copies(), 2);
  EXPECT_EQ(CountEvents("m_open_box"), 2);
  // Two boxes were opened, but the key paid for the first, so only one spending of gems is logged.
  EXPECT_EQ(CountEvents("m_spend_gem", "chest_60003"), 1);
}

TEST_F(ChestJourney, TooFewKeysAndGemsBuyNothing) {
  // One short in both currencies: ten draws cost 10 keys or 10 * 90 = 900 gems.
  OpenGoldChest(9, 899);
  EXPECT_EQ(Text("TenTryItemCnt"), "900");
  Press("TenTryBtn");
  Until("PopupInsufficient");
  Back();
  UntilGone("PopupInsufficient");
  EXPECT_EQ(Keys(), 9);
  EXPECT_EQ(User().Cash.Get(), 899);

  Press("OneTryBtn");
  Until("pushBtn");
  EXPECT_EQ(Keys(), 8);
}

TEST_F(ChestJourney, QuittingBeforeTheRevealKeepsTheCards) {
  OpenGoldChest(10, 0);
  Press("TenTryBtn");
  Until("pushBtn");
  // The keys were spent when the draw started, so leaving before the popup closes must not lose
  // the ten copies.
  Relaunch();
  EXPECT_EQ(Keys(), 0);
  EXPECT_EQ(Copies(), 10);
}

TEST_F(ChestJourney, AKillInTheRevealShowsTheCardsAtTheNextStartOnce) {
  OpenGoldChest(10, 0);
  Press("TenTryBtn");
  Until("pushBtn");
  Kill();

  Launch();
  Until("PopupGacha/closeBtn");
  EXPECT_EQ(Copies(), 10);
  EXPECT_EQ(Keys(), 0);
  // Each tile tells how many copies of its card the draw gave.
  const PopupGacha::Cards& cards = Screens().GetUI<PopupGacha>()->RandomGroupDatas;
  // A tile can stand for several copies of one card, so the counts on the tiles, not the number of
  // tiles, add up to 10.
  int shown = 0;
  for (size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ(Text(fmt::format("content/GachaCnt[{}]", i)), fmt::format("x{}", cards[i].ItemCnt));
    shown += cards[i].ItemCnt;
  }
  EXPECT_EQ(shown, 10);
  EXPECT_FALSE(Sees("skipBtn"));
  EXPECT_FALSE(Sees("retryCashBtn"));
  // The popup is killed without being closed: having been shown once is enough for it not to
  // return.
  Kill();

  Launch();
  Wait(2);
  EXPECT_FALSE(IsOpen("PopupGacha"));
  EXPECT_EQ(Copies(), 10);
}

TEST_F(ChestJourney, RewardBoxesTakeTurnsAndAnAdDoublesOne) {
  // Without the cache each box is a screen of its own.
  host.memoryMegabytes = 2000;
  LaunchWithoutCards(4);
  // Two boxes wait in turn. The ad doubles the first from 2 copies to 4, and the second adds 3,
  // which makes 7.
  User().SetReward(Config::Gacha, kRewardPool, 2);
  User().SetReward(Config::Gacha, kRewardPool, 3);
  SkipToResult();
  Press("retryADBtn");
  WatchAd();
  SkipToResult();
  EXPECT_FALSE(Sees("retryADBtn"));
  Press("PopupGacha/closeBtn");
  Until("skipBtn");
  EXPECT_EQ(Copies(), 4);

  Wait(1);
  Back();
  Wait(3);
  EXPECT_EQ(Copies(), 7);
  Relaunch();
  EXPECT_EQ(Copies(), 7);
}

TEST_F(ChestJourney, ASecondOpeningOfTheOpenBoxGrantsEveryCardOnce) {
  LaunchWithoutCards(4);
  OpenRewardBox({{kGuard, 2}, {kOtherGuard, 1}});
  Press("pushBtn");
  OpenRewardBox({{kGuard, 4}});
  // Opening the box again pays out what it held, 2 + 1 = 3, though only one card had been turned.
  EXPECT_EQ(Copies(), 3);
  EXPECT_EQ(Text("gachaCnt"), "4");

  // The third comes while the second is closing.
  Wait(1);
  Back();
  OpenRewardBox({{kOtherGuard, 8}});
  // The second box's 4 copies are paid as the third takes over: 3 + 4 = 7. The third's 8 follow
  // when it closes.
  EXPECT_EQ(Copies(), 7);
  SkipToResult();
  Press("PopupGacha/closeBtn");
  UntilGone("PopupGacha");
  Relaunch();
  EXPECT_EQ(User().GetManagerData(kGuard)->ManagerCount + 1, 6);
  EXPECT_EQ(User().GetManagerData(kOtherGuard)->ManagerCount + 1, 9);
}

TEST_F(ChestJourney, ClosingARewardBoxPlaysItsAdAndItsFlightsOnce) {
  EditSheet("Define", "interstitial_ad_quest", "value", "1");
  LaunchWithoutCards(4);
  OpenRewardBox({{kGuard, 2}, {kOtherGuard, 1}});
  SkipToResult();
  EXPECT_TRUE(Sees("adNoti"));

  int ads = 0;
  bool adWasUp = false;
  std::set<const GoodsEffect*> flights;
  Screens().GetUI<PopupGacha>()->Hide();
  // The second call comes while the first is still closing the popup, and must start neither
  // another ad nor more flights.
  Screens().GetUI<PopupGacha>()->Hide();
  for (int frame = 0; frame < 10 * kFramesPerSecond; ++frame, Step()) {
    const bool adIsUp = Sees("Intermission");
    // The exchange stores this frame's state and returns the last one, so an ad counts only on the
    // frame where it appears.
    if (!std::exchange(adWasUp, adIsUp) && adIsUp) ++ads;
    for (const auto& flight : Screens().UIRootT().GetAllInChildren<GoodsEffect>()) {
      flights.insert(flight.Get());
    }
  }
  EXPECT_EQ(ads, 1);
  // One flight for each of the two entries in the box, not for each of its three copies.
  EXPECT_EQ(flights.size(), 2u);
  EXPECT_EQ(Copies(), 3) << "the flights grant nothing";
}

TEST_F(ChestJourney, AVipWhoBacksOutOfTheFreeDrawCanCloseTheNextBox) {
  OpenGoldChest(1, 0);
  GameRoot::Instance().ShopSystem.VIP = true;
  User().StageIdx.Set(4);
  User().SetReward(Config::Gacha, kRewardPool, 1);
  SkipToResult();
  EXPECT_TRUE(Sees("retryVipBtn"));
  // The free draw hides the close button. The chest's draw below must show it again, or the player
  // could not leave that box.
  EXPECT_FALSE(Sees("PopupGacha/closeBtn"));
  Back();

  Press("OneTryBtn");
  SkipToResult();
  Press("PopupGacha/closeBtn");
  UntilGone("PopupGacha");
  EXPECT_EQ(Copies(), 2);
}

}  // namespace
}  // namespace cellworks
