/*
 * Buys, hires, watches ads and climbs the tower in the shop, and checks the exact balances that
 * are left. Most tests first edit rows of the game's sheets, so that a reward has a known size,
 * then launch, tap through the popups and compare the user data with the sum. Offers that an ad or
 * VIP can unlock are run once for each entry of kWays. The time-bound offers move the test's clock
 * from its start at noon, so their waits depend on how much time has been spent before.
 */
#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/Tables.h"
#include "data/rows/CardRows.h"
#include "driver/Sight.h"
#include "shop/ShopSystem.h"
#include "shop/packages/Packages.h"
#include "shop/packages/PopupPackage.h"
#include "shop/rewards/PopupInsufficient.h"
#include "state/UserDataSystem.h"
#include "support/BonusJourney.h"

namespace cellworks {
namespace {

constexpr double kHour = 3600;
constexpr int kSilverKey = Config::NORMAL_KEY_ITEM_IDX;

// The clock starts at noon.
class ShopJourney : public BonusJourney {
 protected:
  static ShopSystem& Shop() { return GameRoot::Instance().ShopSystem; }
  static RandomCardData& Offer() { return *User().CurShopData().randomCardData; }

  // Without a record for the key the player holds none, so a missing record counts as 0.
  static int Keys(int keyIdx) {
    const Ref<ItemData> keys = User().GetItemData(keyIdx);
    return keys ? keys->Count : 0;
  }

  // ManagerCount holds the spare copies beyond the card itself, hence the 1 added for each record:
  // a card with two spares counts as three. A newly drawn card and a duplicate both raise the sum
  // by one.
  static int CardCopies() {
    int copies = 0;
    for (const ManagerData& card : User().CurManagerData()) copies += card.ManagerCount + 1;
    return copies;
  }

  void OpenShop(std::string_view tab = "PackageTab") {
    Press("HUDBottom/ShopBtn");
    Press(tab);
  }

  void OpenHiring() {
    OpenShop("ChestTab");
    // The hiring cards lie below the chests on the same tab, so the page is dragged up twice to
    // bring them into reach.
    for (int i = 0; i < 2; ++i) Drag({270, 800}, {270, 250});
    Wait(1);
  }

  // Stage 5, with its package, and with cards enough for the card offer.
  void LaunchWithOffers(Way way = Way::AdWatched) {
    LaunchFor(way, [] {
      // An empty balance lets the tests compare hotdogs with the reward or the price alone.
      User().Hotdog.Set(0);
      for (const Quv::CardData& card : Quv::Tables::GetTable<Quv::Card>().DataList()) {
        if (card.shop_ratio > 0 && card.open_type != 1) User().SetReward(Config::Card, card.idx, 1);
      }
    });
    Shop().AssignPackage(5);
  }
};

TEST_F(ShopJourney, ATimedPackageIsTakenOnceARunAndSurvivesAQuitInMidFlight) {
  // The three values pay 2 silver keys, 30 hotdogs and 7 gems, in that order.
  EditSheet("PackageGroup", "1", "reward_value", "2;30;7");
  EditSheet("ShopPackage", "70001", "reward_group", "1");
  LaunchWithOffers();
  Press("HUDLeft/PackageIcon");
  Until("Package/PurchaseBtn");
  Wait(0.5);
  Tap("Package/PurchaseBtn");
  EXPECT_EQ(User().Cash.Get(), kGems) << "the last reward is still waiting for its turn";
  // Quits while the gems are still unpaid; the sums below hold only if the rewards still in flight
  // are granted across the restart.
  Relaunch();

  EXPECT_EQ(Keys(kSilverKey), 2);
  EXPECT_EQ(User().Hotdog.Get(), 30);
  EXPECT_EQ(User().Cash.Get(), kGems + 7);
  EXPECT_EQ(User().IAPPoint, 1);
  EXPECT_FALSE(IsOpen("PopupPackage"));
  EXPECT_FALSE(Sees("HUDLeft/PackageIcon"));

  // The next stage restarts it, and opens the package for those who have taken a product.
  Shop().AssignPackage(6);
  Until("HUDLeft/PackageIcon[1]", 1);
  Press("HUDLeft/PackageIcon");
  // Two quick taps must buy once: 7 gems from the first purchase and 7 from this one make 14,
  // where a second charge would make 21.
  DoubleTap("Package/PurchaseBtn");
  Wait(1);
  EXPECT_EQ(User().Cash.Get(), kGems + 14);
}

TEST_F(ShopJourney, ARestartChangesTheContentsAndARunOutClosesItsPopup) {
  EditSheet("ShopPackage", "70001", "limit_time", "20");
  LaunchWithOffers();
  // The record is fetched once and read again after each restart, so the test also relies on
  // AssignPackage changing this record in place.
  const Ref<PackageData> record = packages::FindRecord(User().ShopData, 70001);
  for (int i = 0; i < 4; ++i) {
    const int before = record->PackagedRewardGroup;
    Shop().AssignPackage(5);
    EXPECT_NE(record->PackagedRewardGroup, before);
  }
  Press("HUDLeft/PackageIcon");
  Wait(15);
  EXPECT_TRUE(IsOpen("PopupPackage"));
  // 15 and 8 seconds make 23, which is past the limit of 20 set above, while 15 alone leaves room
  // for the time the taps took.
  Wait(8);
  EXPECT_FALSE(IsOpen("PopupPackage"));
  EXPECT_FALSE(Sees("HUDLeft/PackageIcon"));

  Screens().OpenUI<PopupPackage>(Shop(), [](PopupPackage& popup) { popup.Set(70001); });
  Wait(0.5);
  EXPECT_FALSE(IsOpen("PopupPackage")) << "it refuses a package that has run out";
  OpenShop();
  EXPECT_EQ(Text("PackageCard/title"), "Pocket Snack");
}

TEST_F(ShopJourney, TheFreeChestTakesAnAdOrVipAndThenCoolsDown) {
  EditSheet("RandomGroup", "60001", "reward_value", "3");
  for (const Way way : kWays) {
    LaunchFor(way);
    const int copies = CardCopies();
    OpenShop("ChestTab");
    TakeOffer(way, "boxList0/ADBtn", "boxList0/VipBtn");
    EXPECT_EQ(IsOpen("PopupGacha"), Succeeds(way));
    // The comparison yields the expected count: 1 for a way that ends in the reward, 0 for the ad
    // closed early.
    EXPECT_EQ(CountEvents("m_ad_reward", "chest_4h"), way != Way::AdClosedEarly);
    Relaunch();
    // Counted after a restart, without playing the chest popup to its end, so the cards have to be
    // in the save by then. The 3 is the draw size edited above.
    EXPECT_EQ(CardCopies(), copies + (Succeeds(way) ? 3 : 0));
    EXPECT_EQ(Shop().FreeChestSecondsLeft() > 0, Succeeds(way));
  }
  // Goes on from the run of the last entry in kWays, which must have taken the chest for the
  // cool-down to be on.
  ClosePopups();
  OpenShop("ChestTab");
  EXPECT_FALSE(Sees("boxList0/VipBtn"));
  TapThrough("boxList0/ADBtn");
  EXPECT_FALSE(IsOpen("PopupGacha"));

  Relaunch(Shop().free_chest_cooltime);
  ClosePopups();
  OpenShop("ChestTab");
  EXPECT_TRUE(Sees("boxList0/VipBtn"));
}

TEST_F(ShopJourney, AFirstKeyTurnsTheGemPriceIntoAKeyPrice) {
  LaunchFor(Way::AdWatched);
  OpenShop("ChestTab");
  EXPECT_TRUE(Sees("boxList1/CashBtn"));
  // The tab stays open between the two grants, so the label has to follow the balance while it is
  // shown.
  for (const char* held : {"1", "2"}) {
    User().SetReward(Config::Item, kSilverKey, 1);
    EXPECT_EQ(Text("NormalKeyText"), held);
  }
  Press("boxList1/KeyBtn");
  Until("Chest");
}

TEST_F(ShopJourney, CardsAreHiredForHotdogsAndRenewByAdAndAtMidnight) {
  LaunchWithOffers();
  OpenHiring();
  const int cardIdx = Offer().itemIdx1;
  const int price = Quv::Tables::GetTable<Quv::Card>().GetData(cardIdx).hotdog_price;
  // Exactly one price is earned, so the double tap can pay once, the balance ends at 0, and the
  // next card is refused for lack of hotdogs.
  User().EarnHotDog(price);
  DoubleTap("cardList0/BuyBtn");
  EXPECT_EQ(User().GetManagerData(cardIdx)->ManagerCount, 1);
  EXPECT_EQ(User().Hotdog.Get(), 0);
  EXPECT_FALSE(Sees("cardList0"));

  Press("cardList1/BuyBtn");
  Until("PopupInsufficient");
  // The refused purchase must leave the card in its slot.
  EXPECT_GT(Offer().itemIdx2, 0);
  Back();

  const int refreshes = Offer().refreshCnt;
  // An ad closed early renews nothing, so the hired card stays away; the watched one brings back a
  // full row and uses up one renewal.
  TakeOffer(Way::AdClosedEarly, "ADButton", "");
  EXPECT_FALSE(Sees("cardList0"));
  TakeOffer(Way::AdWatched, "ADButton", "");
  EXPECT_TRUE(Sees("cardList0"));
  User().EarnHotDog(100000);
  Press("cardList2/BuyBtn");

  // Noon and 11.9 hours make 23:54, still the same day, so the used renewal and the hired card are
  // still missing. The wait below covers the last 0.1 hour, six minutes, up to midnight.
  Relaunch(11.9 * kHour);
  ClosePopups();
  OpenHiring();
  EXPECT_EQ(Offer().refreshCnt, refreshes - 1);
  EXPECT_FALSE(Sees("cardList2"));
  Until("cardList2", 0.1 * kHour);
  EXPECT_EQ(Offer().refreshCnt, refreshes);
}

TEST_F(ShopJourney, AnEarlyRenewalTakesAnAdOrVipAndComesBackAtNoon) {
  for (const Way way : kWays) {
    SCOPED_TRACE(static_cast<int>(way));
    LaunchWithOffers(way);
    // Noon of the next day. The restart lands an hour before it, at 11:00, after midnight has
    // already given its own renewal.
    const DateTime noon = clock.LocalNow().Date().AddDays(1).AddHours(12);
    Relaunch((noon - clock.LocalNow()).TotalSeconds() - kHour);
    ClosePopups();
    OpenHiring();
    TakeOffer(way, "ADButton", "randomCard/VipBtn");
    // Succeeds converts to 1 or 0, so an ad closed early leaves the full count.
    EXPECT_EQ(Offer().refreshCnt, Shop().card_reset_ad_count - Succeeds(way));

    // The clock jumps while the game runs, which shows that the renewal at noon needs no restart.
    clock.Advance(noon - clock.LocalNow());
    Wait(2);
    EXPECT_EQ(Offer().refreshCnt, Shop().card_reset_ad_count);
  }
}

TEST_F(ShopJourney, PacksPayExactlyAndAShortageLeadsToTheRightSection) {
  // The price equals the gems that the launch gives, so one purchase empties the balance and the
  // next one falls short.
  EditSheet("ShopCurrency", "80201", "price_value", "100");
  EditSheet("ShopCurrency", "80201", "currency_value", "55");
  EditSheet("ShopCurrency", "80302", "currency_value", "2");
  LaunchFor(Way::AdWatched, [] { User().Hotdog.Set(0); });
  OpenShop("CurrencyTab");
  Press("Pack80201/PurchaseBtn");
  EXPECT_EQ(User().Cash.Get(), 0);
  EXPECT_EQ(User().Hotdog.Get(), 55);
  EXPECT_EQ(CountEvents("m_spend_gem", "hotdog_80201"), 1);

  Drag({270, 800}, {270, 250});
  Press("Pack80101/PurchaseBtn");
  Press("GotoShopBtn");
  Until("Cash/NotiArrow", 1);
  EXPECT_FALSE(Sees("Hotdog/NotiArrow"));
  Press("Pack80302/PurchaseBtn");
  EXPECT_EQ(User().Cash.Get(), 2);
  EXPECT_EQ(User().IAPPoint, 1);

  User().EarnCash(1000);
  // The money pack pays one hour of offline earnings. The sum is taken before the purchase, from
  // the balance as it stands then.
  const BigInt expected = User().Money.Get() + User().GetOfflineValue(3600);
  Drag({270, 800}, {270, 250});
  Press("Pack80101/PurchaseBtn");
  EXPECT_EQ(User().Money.Get(), expected);
}

TEST_F(ShopJourney, DailyPackagesComeBackAtSix) {
  EditSheet("PackageGroup", "15", "reward_value", "10;20");
  // The last of the three values is the gems. Three packages of 5 bought together add 15 to the 10
  // from the ad, which gives the 25 expected below.
  for (const char* group : {"16", "17", "18"}) EditSheet("PackageGroup", group, "reward_value", "1;1;5");
  for (const Way way : kWays) {
    LaunchFor(way);
    Press("HUDBottom/DailyPackageBtn");
    TakeOffer(way, "AdsBtn", "AdsBtn");
    EXPECT_EQ(User().Cash.Get(), kGems + (Succeeds(way) ? 10 : 0));
    EXPECT_EQ(Sees("AdsTime"), Succeeds(way));
  }
  DoubleTap("totalPurchaseBtn");
  Wait(2);
  EXPECT_EQ(User().Cash.Get(), kGems + 25);
  // The bundle counts as one purchase and gives one point, not one for each package in it.
  EXPECT_EQ(User().IAPPoint, 1);

  // Noon and 17.95 hours make 05:57, three minutes before the packages return; 0.05 hour is those
  // three minutes.
  Relaunch(17.95 * kHour);
  ClosePopups();
  Press("HUDBottom/DailyPackageBtn");
  Wait(1);
  EXPECT_EQ(Text("DailyPackage/PurchaseBtn"), "Taken");
  Until("AdsOnObj", 0.05 * kHour);
  Wait(2);
  DoubleTap("DailyPackage/PurchaseBtn");
  Wait(1);
  // With one package already taken that day the bundle must not sell: 25 and 5 make 30, while a
  // bundle would add another 15.
  TapThrough("totalPurchaseBtn");
  Wait(2);
  EXPECT_EQ(User().Cash.Get(), kGems + 30);
}

TEST_F(ShopJourney, AdsOpenTheVipOfferAndItsPointClimbsTheTower) {
  // Lowers the number of ads that brings up the VIP offer to one, so that a single AddADCount is
  // enough.
  EditSheet("Define", "vip_icon_ad_count", "value", "1");
  EditSheet("PaymentReward", "1", "reward_idx", "10301");
  EditSheet("PaymentReward", "1", "reward_value", "9");
  LaunchFor(Way::AdWatched, [] { User().IAPTowerStep = 10; });
  EXPECT_FALSE(Sees("HUDLeft/VIP"));
  Shop().AddADCount();
  Press("HUDLeft/VIP");
  DoubleTap("PopupVip/PurchaseBtn");
  UntilGone("PopupVip");
  EXPECT_FALSE(Sees("HUDLeft/VIP"));
  Relaunch();
  EXPECT_TRUE(Shop().VIP);

  Press("HUDRight/tower");
  Until("catObj");
  // The VIP purchase gave one point and a climb costs one, so the second tap has nothing to spend
  // and the step goes from 10 to 11.
  DoubleTap("JumpBtn");
  Back();
  EXPECT_TRUE(IsOpen("PopupIAPTower")) << "a climb cannot be left";
  EXPECT_EQ(User().IAPTowerStep, 11);
  EXPECT_EQ(User().IAPPoint, 0);
  EXPECT_EQ(User().Cash.Get(), kGems + 9) << "the rows repeat";
  Wait(1.5);
  Back();
  UntilGone("PopupIAPTower");
}

// The numbers of the tower's floors in sight, from the bottom, and the one at the height of the cat's feet.
struct TowerView {
  std::vector<int> floors;
  int catOn = 0;
};

// Reads the tower from the screen, not from the user data. Labels are sorted by height, lowest
// first, and the floor is the one whose label centre is nearest to the cat's feet: with centres at
// 100, 200 and 300 and feet at 210, the second. On a tie the lower floor wins.
TowerView SeeTower() {
  std::vector<sight::Seen> labels = sight::FindAll("idxText");
  std::ranges::sort(labels, {}, [](const sight::Seen& label) { return label.bounds.Center().y; });
  TowerView view;
  const float feet = sight::Require("catObj").node->WorldPosition().y;
  float nearest = 1e9f;
  for (const sight::Seen& label : labels) {
    view.floors.push_back(std::stoi(sight::TextOf(*label.node)));
    if (const float off = std::abs(label.bounds.Center().y - feet); off < nearest) {
      nearest = off;
      view.catOn = view.floors.back();
    }
  }
  return view;
}

TEST_F(ShopJourney, TheTowerOpensAtAnyCountAndClimbsOnPastTheFloorsItHasBuilt) {
  LaunchAtStage(8, [] {
    User().IAPPoint = 20000;
    User().IAPTowerStep = 300;
  });
  const auto expect = [](int catOn) {
    const TowerView view = SeeTower();
    EXPECT_EQ(view.catOn, catOn);
    // Five floors are in view, one below the cat and three above: at 300 these are 299 to 303.
    EXPECT_EQ(view.floors, (std::vector{catOn - 1, catOn, catOn + 1, catOn + 2, catOn + 3}));
  };
  Press("HUDRight/tower");
  Until("catObj");
  expect(300);
  // Past the floors that were built at the opening.
  for (int i = 0; i < 14; ++i) {
    Press("JumpBtn");
    // Gives each climb time to finish before the next tap.
    Wait(1.1);
  }
  expect(314);
  EXPECT_EQ(User().IAPPoint, 20000 - 14);
  Press("PopupIAPTower/closeBtn");
  UntilGone("PopupIAPTower");
  Press("HUDRight/tower");
  Until("catObj");
  expect(314);
}

TEST_F(ShopJourney, AnEventHasItsOwnOffersButSharesTheDailyOnes) {
  LaunchAtStage(6, [] {
    User().Cash.Set(1000);
    User().SetReward(Config::Item, kSilverKey, 4);
  });
  const int normalHotdogs = User().Hotdog.Get();
  EnterEvent();
  EXPECT_TRUE(Sees("HUDRight/pass"));
  EXPECT_FALSE(Sees("HUDRight/tower"));
  Shop().CheckEventPackage(0);
  OpenShop();
  EXPECT_EQ(Text("PackageCard/title"), "Opening Day Bag");
  Press("ChestTab");
  // The four silver keys given at the launch belong to the normal game, so the event shows none.
  EXPECT_EQ(Text("NormalKeyText"), "0");
  Press("CurrencyTab");
  const int before = User().GetEventHotdogCnt();
  Press("Pack89201/PurchaseBtn");
  EXPECT_GT(User().GetEventHotdogCnt(), before);
  Press("Shop/closeBtn");

  PopupInsufficient::Open(Config::EVENT_HOTDOG_ITEM_IDX);
  Press("GotoShopBtn");
  Until("EventCurrencyPage/Hotdog/NotiArrow", 1);
  Press("Shop/closeBtn");

  Press("HUDBottom/DailyPackageBtn");
  TakeOffer(Way::AdWatched, "AdsBtn", "");
  const std::string countDown = Text("AdsTime");
  // Longer than a minute, so that a countdown that shows no seconds changes too.
  Wait(65);
  EXPECT_NE(Text("AdsTime"), countDown);
  Relaunch();
  EXPECT_EQ(User().Hotdog.Get(), normalHotdogs);
  // The daily purchase is looked up in the normal game's ShopData although it was made in the
  // event, because both modes share that record.
  EXPECT_TRUE(packages::FindRecord(User().ShopData, 80001)->LastPurchaseTime.IsSet());
}

}  // namespace
}  // namespace cellworks
