/*
 * Plays through the bonuses that are paid for a watched ad, for gems or to a VIP: the offline
 * earnings, the boost, the flyer and the collection of stored money. The fixtures and tests first
 * write fixed figures into the data sheets, then launch, so that the expected amounts can be
 * worked out by hand. Several tests run once for each entry of kWays, launching a new game, taking
 * the offer that way and comparing the payment with Succeeds and the ad report with the
 * placement's name. Many relaunch before they look, so that the amounts come from the save.
 */
#include "app/Utility.h"
#include "data/StageUpgradeAlreadyData.h"
#include "data/Tables.h"
#include "driver/Staging.h"
#include "engine/widgets/Button.h"
#include "shop/bonuses/FlyADSystem.h"
#include "shop/bonuses/PopupGetAllAtOnce.h"
#include "state/TimeSystem.h"
#include "support/BonusJourney.h"
#include "world/BuffManager.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"
#include "world/rooms/PrisonSlot.h"

namespace cellworks {
namespace {

class OfflineJourney : public BonusJourney {
 protected:
  // Ten payable minutes, whose triple costs five gems.
  static constexpr int kAway = 660;

  // The first 60 of the 660 seconds away are not paid, which leaves 600. At 30 gems for 3600
  // seconds these cost 600 * 30 / 3600 = 5 gems.
  OfflineJourney() {
    EditSheet("Define", "offline_min_time", "value", "60");
    EditSheet("ShopCurrency", "80101", "currency_value", "3600");
    EditSheet("ShopCurrency", "80101", "price_value", "30");
  }

  // Returns what the game itself reckons for the 600 payable seconds, so that the tests need only
  // check the multiple. It must be above 0, or double and triple pay could not be told from none.
  BigInt ComeBack() {
    Away(kAway);
    Until("OfflineReward");
    BigInt income = User().GetOfflineValue(600);
    EXPECT_GT(income, 0);
    return income;
  }
};

TEST_F(OfflineJourney, PaysTwiceOnlyForAWatchedAdOrAVip) {
  for (const Way way : kWays) {
    SCOPED_TRACE(static_cast<int>(way));
    LaunchFor(way);
    const BigInt income = ComeBack();
    TakeOffer(way, "OfflineReward/ADBtn", "OfflineReward/VipBtn");
    if (!Succeeds(way)) {
      // Without a watched ad nothing is paid yet, and the plain claim must still be there. It is
      // tapped twice to show that it pays only once.
      Back();
      EXPECT_EQ(User().Money.Get(), 0);
      DoubleTap("NormalBtn");
    }
    // The amount has to be in the save, and the offer must not come back after the start.
    Relaunch();
    EXPECT_EQ(User().Money.Get(), income * (Succeeds(way) ? 2 : 1));
    EXPECT_FALSE(IsOpen("PopupOfflineReward"));
    ExpectAdReport(way, "offline_2x");
  }
}

TEST_F(OfflineJourney, GemsTripleItOnceAndAShortageLeadsToTheShop) {
  // One gem short of the price of 5.
  LaunchFor(Way::AdWatched, [] { User().Cash.Set(4); });
  const BigInt income = ComeBack();
  EXPECT_EQ(Text("cashText"), "5");
  Press("CashBtn");
  Press("GotoShopBtn");
  Wait(1);
  EXPECT_TRUE(IsOpen("PopupShop"));
  Back();

  // Enough for two purchases, so only the guard against a second tap leaves 12 - 5 = 7.
  User().Cash.Set(12);
  DoubleTap("OfflineReward/CashBtn");
  EXPECT_EQ(User().Cash.Get(), 7);
  EXPECT_EQ(User().Money.Get(), income * 3);
}

// 600 seconds at 2,000,000,000 gems each come to 1.2 trillion, which does not fit an int, so the
// price stops at the largest int instead of wrapping round.
TEST_F(OfflineJourney, AHugePriceSaturates) {
  EditSheet("ShopCurrency", "80101", "currency_value", "1");
  EditSheet("ShopCurrency", "80101", "price_value", "2000000000");
  LaunchFor(Way::AdWatched);
  ComeBack();
  EXPECT_EQ(Text("cashText"), "2147483647");
}

TEST_F(OfflineJourney, NeitherASecondAbsenceNorQuittingLosesTheEarnings) {
  LaunchFor(Way::AdWatched);
  const BigInt income = ComeBack();
  // The first offer is still unclaimed when the second absence ends. Both absences are equally
  // long and so worth the same.
  ComeBack();
  Press("NormalBtn");
  Wait(1);
  EXPECT_EQ(User().Money.Get(), income);
  ASSERT_TRUE(IsOpen("PopupOfflineReward"));
  // The second offer is open but not claimed; quitting pays it out at the single rate.
  Relaunch();
  EXPECT_EQ(User().Money.Get(), income * 2);
}

TEST_F(OfflineJourney, TheBannerMakesAVipWhoThenNeedsNoAd) {
  LaunchFor(Way::AdWatched);
  const BigInt income = ComeBack();
  Press("VipBannerBtn");
  Press("PopupVip/PurchaseBtn");
  Wait(1);
  // The purchase may have closed its popup already. Back would then go to whatever is open below
  // it, where the claim is still to be made.
  if (IsOpen("PopupVip")) Back();
  EXPECT_FALSE(Sees("OfflineReward/ADBtn") || Sees("VipBannerBtn"));
  Press("OfflineReward/VipBtn");
  EXPECT_EQ(User().Money.Get(), income * 2);
  EXPECT_EQ(CountEvents("m_click_vip", "offline"), 1);
}

TEST_F(OfflineJourney, InAnEventItPaysEventMoneyAndThenTheAutomaticRoulettesCoins) {
  EditSheet("RouletteUpgrade", "1", "speed", "7");
  LaunchAtStage(6);
  EnterEvent();
  // Adds roulette cards at the top level until the room counts as automatic, since only then does
  // the roulette earn while the player is away. The check comes first, so no more cards are seated
  // than needed.
  for (const auto* card : Quv::Tables::GetTable<Quv::Card>().Where(&Quv::CardData::type, Config::Roulette)) {
    if (User().isRoomAuto(User().EvtRouletteData.RouletteIdx)) break;
    User().SetReward(Config::Card, card->idx, 1);
    staging::RaiseCard(card->idx, Config::MAX_MANAGER_LEVEL);
    User().EquipRouletteManager(card->idx);
  }
  const BigInt income = ComeBack();
  Press("NormalBtn");
  EXPECT_EQ(User().Money.Get(), income);

  Wait(1);
  // The coins of one spin at roulette level 1, with the buffs of the cards seated above.
  const auto level = BuffManager::GetRouletteBuffData(
      User().EvtRouletteData.RouletteIdx,
      {.level = 1, .ObjectValue = Quv::Tables::GetTable<Quv::RouletteUpgrade>().GetData(1).value});
  // Only whole spins count: 600 / 7 gives 85, not 85.7. The brackets keep the division ahead of
  // the multiplication.
  const BigInt coins = level.ObjectValue * (600 / 7);
  EXPECT_EQ(Text("moneyText"), Quv::Utility::CalculateMoneyToString(coins));
  // At least, because the automatic roulette may have earned more since. The coins are there
  // before the claim is pressed.
  EXPECT_GE(User().EvtRouletteCoin.Get(), coins);
  EXPECT_FALSE(Sees("OfflineReward/CashBtn") || Sees("OfflineReward/ADBtn"));
  Press("OfflineReward/ClaimBtn");
  Relaunch();
  EXPECT_EQ(User().Money.Get(), 0) << "the normal game's wallet";
}

class BoostJourney : public BonusJourney {
 protected:
  // In seconds: at most 240 minutes, and 60 for each ad.
  BoostJourney() {
    EditSheet("Define", "2x_boost_time_max", "value", "14400");
    EditSheet("Define", "2x_boost_time_per_ads", "value", "3600");
  }

  // Rounds to the nearest minute, so that the seconds lost in a launch do not matter: 3590 seconds
  // left give 3620 / 60 = 60. Without a boost the end time is not looked at.
  static int MinutesLeft() {
    if (!User().isInBoost()) return 0;
    return ((User().GetBoostEndTime() - TimeSystem::GetCurTime()).WholeSeconds() + 30) / 60;
  }
};

TEST_F(BoostJourney, StartsOnlyForAWatchedAdOrAVipAndOutlastsARestart) {
  for (const Way way : kWays) {
    SCOPED_TRACE(static_cast<int>(way));
    LaunchFor(way);
    Press("HUDBottom/BoostBtn");
    TakeOffer(way, "adsButton", "vipButton");
    Relaunch();
    EXPECT_EQ(MinutesLeft(), Succeeds(way) ? 60 : 0);
    ExpectAdReport(way, "boost");
  }
}

TEST_F(BoostJourney, QuickTapsCannotPassTheMaximum) {
  LaunchFor(Way::Vip);
  Press("HUDBottom/BoostBtn");
  // Eight taps of 60 minutes would make 480, but the boost stops at 240.
  for (int i = 0; i < 4; ++i) DoubleTap("vipButton");
  EXPECT_EQ(MinutesLeft(), 240);

  // With 180 minutes left there is room for exactly one more hour, so of the next two taps only
  // one may count.
  clock.Advance(TimeSpan::FromHours(1));
  Wait(2);
  EXPECT_EQ(Text("remainVipCntText"), "1");
  DoubleTap("vipButton");
  EXPECT_EQ(MinutesLeft(), 240);
}

// The time shows only while a boost runs, in the event as in the normal game.
TEST_F(BoostJourney, TheBarIsLabelledOnlyWhileABoostRuns) {
  LaunchFor(Way::Vip);
  for (const bool inEvent : {false, true}) {
    SCOPED_TRACE(inEvent);
    // The boost of the first round has run out by now, so the event too starts without one.
    if (inEvent) EnterEvent();
    Press(inEvent ? "HUDBottom/EventBoostObj" : "HUDBottom/BoostBtn");
    EXPECT_FALSE(Sees("remainTimeText"));
    Press("vipButton");
    Wait(1.5);
    EXPECT_THAT(Text("remainTimeText"), testing::StartsWith("59m"));
    // Uses up the 60 minutes that the button gave.
    clock.Advance(TimeSpan::FromHours(1));
    Wait(1.5);
    EXPECT_FALSE(Sees("remainTimeText"));
    ClosePopups();
  }
}

class FlyerJourney : public BonusJourney {
 protected:
  // With the other rewards at a weight of 0 and the hotdogs between 9 and 9, each catch is worth
  // exactly 9 hotdogs. The first flyer is due after 20 seconds and the next one 40 after that.
  FlyerJourney() {
    const std::pair<const char*, const char*> settings[] = {
        {"starttime", "20"},    {"cooltime", "40"},  {"flytime", "20"},
        {"money_ratio", "0"},   {"hotdog_min", "9"}, {"silverkey_ratio", "0"},
        {"goldkey_ratio", "0"}, {"hotdog_max", "9"}, {"gem_price", "10"}};
    for (const auto& [key, value] : settings) {
      EditSheet("Define", fmt::format("fly_ads_{}", key), "value", value);
    }
  }

  void CatchFlyer() {
    Until("FlyAds");
    // Four of its 20 seconds in the air, so it is caught in mid-flight with some way left to go.
    Wait(4);
    Tap("FlyAds/clickBtn");
  }
};

TEST_F(FlyerJourney, PaysOnlyForAWatchedAdOrAVipAndOtherwiseFliesOn) {
  for (const Way way : kWays) {
    SCOPED_TRACE(static_cast<int>(way));
    LaunchFor(way);
    CatchFlyer();
    const Vec2 caughtAt = CenterOf("FlyAds");
    TakeOffer(way, "AdsBtn", "PopupAdsCurrency/VipBtn");
    EXPECT_EQ(User().Hotdog.Get(), Succeeds(way) ? 9 : 0);
    EXPECT_EQ(Sees("FlyAds"), !Succeeds(way));
    ExpectAdReport(way, "fly_hotdog");
    if (Succeeds(way)) continue;

    // The flyer hangs where it was caught while the popup is open and goes on to the right once
    // that is closed.
    EXPECT_EQ(CenterOf("FlyAds"), caughtAt);
    Press("PopupAdsCurrency/closeBtn");
    Wait(1);
    EXPECT_GT(CenterOf("FlyAds").x, caughtAt.x);
  }
}

TEST_F(FlyerJourney, GemsDoubleItOnceAndTheNextWaitsOutTheCoolDown) {
  LaunchFor(Way::AdWatched);
  CatchFlyer();
  // The second tap must neither double the 9 again nor take another 10 gems.
  DoubleTap("CashBtn");
  EXPECT_EQ(User().Hotdog.Get(), 18);
  EXPECT_EQ(User().Cash.Get(), kGems - 10);
  // One second less than the cool-down of 40, after which the next flyer must come within 3.
  Wait(39);
  EXPECT_FALSE(Sees("FlyAds"));
  Until("FlyAds", 3);
}

TEST_F(FlyerJourney, RewardsComeByTheirWeights) {
  EditSheet("Define", "fly_ads_hotdog_ratio", "value", "1");
  EditSheet("Define", "fly_ads_goldkey_ratio", "value", "3");
  LaunchFor(Way::AdWatched);
  FlyADSystem& flyer = GameRoot::Instance().FlyADSystem;
  std::map<int, int> picks;
  for (int i = 0; i < 4000; ++i) {
    // Draws a new reward each time, with no need to fly.
    flyer.ResetCoolTime(true);
    ++picks[flyer.rewardIdx];
  }
  // Counted before the lookups below, since operator[] would add a missing key. A third entry
  // would mean that a weight of 0 was drawn.
  EXPECT_EQ(picks.size(), 2u);
  // Weights of 1 and 3 share 4000 draws as 1000 and 3000. The standard deviation is about 27, so a
  // margin of 120 is more than four of them and chance will hardly ever fail the test.
  EXPECT_NEAR(picks[Config::HOTDOG_ITEM_IDX], 1000, 120);
  EXPECT_NEAR(picks[Config::GOLD_KEY_ITEM_IDX], 3000, 120);
}

TEST_F(FlyerJourney, NoneFliesWhenNoRewardHasAChance) {
  EditSheet("Define", "fly_ads_hotdog_ratio", "value", "0");
  LaunchFor(Way::AdWatched);
  // Three times the 20 seconds after which the first flyer would be due.
  Wait(60);
  EXPECT_FALSE(Sees("FlyAds"));
  EXPECT_EQ(GameRoot::Instance().FlyADSystem.rewardType, -1);
}

TEST_F(FlyerJourney, NoneFliesBeforeItsStage) {
  EditSheet("ContentsOpen", "fly_ads", "value", "5");
  LaunchFor(Way::AdWatched);
  Wait(60);
  EXPECT_EQ(GameRoot::Instance().FlyADSystem.rewardType, -1);
}

using CollectAllJourney = BonusJourney;

TEST_F(CollectAllJourney, MovesTheStoredMoneyOnlyForAWatchedAdOrAVip) {
  for (const Way way : kWays) {
    SCOPED_TRACE(static_cast<int>(way));
    LaunchFor(way, [] { User().EarnStoreMoney(12'345); });
    Press("storeMoneyTag");
    TakeOffer(way, "GetStoreMoneyBtn", "PopupGetAllAtOnce/VipBtn");
    EXPECT_EQ(User().Money.Get(), Succeeds(way) ? 12'345 : 0);
    // Whether or not the offer pays, the two purses together keep the whole sum: nothing is lost
    // and nothing is paid twice.
    EXPECT_EQ(User().Money.Get() + User().StoreMoney.Get(), 12'345);
    ExpectAdReport(way, "bus");
  }
}

TEST_F(CollectAllJourney, ABusyBusKeepsItsLoadHoweverSmall) {
  LaunchFor(Way::Vip, [] { User().EarnStoreMoney(1); });
  const auto bus = InGameBase::Instance().GetPrisonRoomByType(Config::E_END_ROOM)->getSlot(0);
  bus->btnSlot->Clicked.Emit();
  // The load must be on its way before the offer is taken, or the offer would rightly move it.
  UntilTrue([&] { return bus->isProcessing(); }, "the bus to leave");
  Screens().OpenUI<PopupGetAllAtOnce>();
  Press("PopupGetAllAtOnce/VipBtn");
  // What the bus carries is not paid by the offer; it arrives with the bus, and only once.
  EXPECT_EQ(User().Money.Get(), 0);
  UntilTrue([] { return User().Money.Get() == 1; }, "the bus to deliver");
  EXPECT_EQ(User().StoreMoney.Get(), 0);
}

}  // namespace
}  // namespace cellworks
