/*
 * Opens the reward popup over a running game and checks what reaches the player's balance, with
 * and without doubling, and how the charge popup prices a level-up. LaunchFor sets up one way of
 * doubling, Offer shows a reward, and Gained compares the gems with kGems. The popup grants when
 * it closes, so a check made before that expects no gain.
 */
#include "data/CardExtension.h"
#include "shop/rewards/PopupCharge.h"
#include "shop/rewards/PopupReward.h"
#include "support/BonusJourney.h"

namespace cellworks {
namespace {

using Layout = PopupReward::REWARD_TYPE;

class RewardJourney : public BonusJourney {
 protected:
  void Offer(int type, int idx, int count, Layout layout) {
    Screens().OpenUI<PopupReward>(Screens(),
                                  [=](PopupReward& popup) { popup.Set(type, idx, count, layout); });
    Wait(0.5);
  }

  void OfferGems(Layout layout) { Offer(Config::Currency, Config::CASH_ITEM_IDX, 7, layout); }
  static int Gained() { return User().Cash.Get() - kGems; }
};

TEST_F(RewardJourney, IsDoubledOnlyByAWatchedAdOrForAVipAndGrantedOnceOnClosing) {
  for (const Way way : kWays) {
    SCOPED_TRACE(static_cast<int>(way));
    LaunchFor(way);
    OfferGems(Layout::QUEST);
    EXPECT_EQ(Sees("receiveBtn"), way != Way::Vip);
    TakeOffer(way, "Reward/ADBtn", "Reward/VIPBtn");
    EXPECT_EQ(Text("Reward/count"), Succeeds(way) ? "x14" : "x7");
    EXPECT_FALSE(Sees("Reward/ADBtn") || Sees("Reward/VIPBtn"));
    EXPECT_EQ(Gained(), 0);

    DoubleTap("receiveBtn");
    Relaunch();
    EXPECT_EQ(Gained(), Succeeds(way) ? 14 : 7);
    ExpectAdReport(way, "quest");
  }
}

TEST_F(RewardJourney, QuittingGrantsWhatThePopupHolds) {
  LaunchFor(Way::Vip);
  OfferGems(Layout::QUEST);
  Press("Reward/VIPBtn");
  Relaunch();
  EXPECT_EQ(Gained(), 14);
}

TEST_F(RewardJourney, AnAdsAnswerDoesNotDoubleTheNextReward) {
  LaunchFor(Way::AdWatched);
  OfferGems(Layout::QUEST);
  Press("Reward/ADBtn");
  ClosePopups();
  OfferGems(Layout::NORMAL);
  // The answer to the first popup's ad arrives while the second popup is open. The first paid its
  // 7 on closing, so 7 + 7 is right, and 21 would mean a doubled second reward.
  WatchAd();
  Press("Reward/closeBtn");
  Wait(1);
  EXPECT_EQ(Gained(), 14);
}

TEST_F(RewardJourney, AVipCanStillTakeARewardThatMayNotBeDoubled) {
  LaunchFor(Way::Vip);
  OfferGems(Layout::QUEST);
  ClosePopups();
  User().StageIdx.Set(1);
  OfferGems(Layout::INGAME_ROULETTE);
  // The first offer hid this button from the VIP, so the second has to bring it back.
  EXPECT_TRUE(Reaches("receiveBtn"));
  EXPECT_FALSE(Sees("Reward/VIPBtn"));
}

TEST_F(RewardJourney, EverySoManyQuestsEndInAnInterstitial) {
  EditSheet("Define", "interstitial_ad_quest", "value", "1");
  LaunchFor(Way::AdWatched);
  OfferGems(Layout::QUEST);
  EXPECT_TRUE(Sees("adNoti"));
  Press("receiveBtn");
  Back();
  EXPECT_TRUE(Sees("Intermission")) << "it cannot be skipped";
  UntilGone("Intermission", 2);
  EXPECT_FALSE(IsOpen("PopupMessage")) << "the back key must not reach the game behind the ad";
  // This ad follows the reward and does not double it.
  EXPECT_EQ(Gained(), 7);
}

TEST_F(RewardJourney, TheChargeFillsExactlyWhatTheNextLevelLacks) {
  constexpr int kCard = 41101;
  EditSheet("Card", "41101", "gem_price", "3");
  EditSheet("Define", "hotgot_gem_price", "value", "2");
  LaunchFor(Way::AdWatched, [] { User().SetReward(Config::Card, kCard, 1); });
  const auto need = Quv::CardExtension::GetUpgradeData(kCard, 1);
  // Lacking 4 copies and 10 of the currency would cost 3 * 4 + 2 * 10 = 32 gems. The player holds
  // no hot dogs yet, so the whole needCurrency is charged.
  const int price = 3 * (need.needCard - User().GetManagerData(kCard)->ManagerCount) + 2 * need.needCurrency;
  Screens().OpenUI<PopupCharge>(Screens(), [](PopupCharge& popup) { popup.SetData(kCard); });

  User().Cash.Set(price - 1);
  Press("PurchaseBtn");
  EXPECT_TRUE(IsOpen("PopupInsufficient"));
  Back();
  EXPECT_EQ(User().Hotdog.Get(), 0);

  // Enough for two purchases, so that a second tap could pay again; one price left over shows that
  // it did not.
  User().Cash.Set(2 * price);
  DoubleTap("PurchaseBtn");
  EXPECT_EQ(User().Cash.Get(), price);
  EXPECT_EQ(User().Hotdog.Get(), need.needCurrency);
  EXPECT_EQ(User().GetManagerData(kCard)->ManagerCount, need.needCard);
  EXPECT_EQ(CountEvents("m_spend_gem", "upgrade_ch"), 1);
}

}  // namespace
}  // namespace cellworks
