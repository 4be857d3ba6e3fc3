/*
 * Plays the card exchange through its buttons: spare cards go in for points, a timed exchange
 * starts, and its reward is claimed later. The fixture launches with a known stock of cards and
 * opens the popup, Confirm starts the exchange, and the tests compare the texts on screen with the
 * user data. Sheet edits come before the launch. The confirming tap is doubled, so a trade that
 * ran twice would show in the card counts.
 */
#include "app/GameRoot.h"
#include "data/Tables.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"
#include "world/InGameBase.h"

namespace cellworks {
namespace {

// Worth 1 and 3 points a copy.
constexpr int kCommon = 41101;
constexpr int kRare = 41201;

class ExchangeJourney : public Journey {
 protected:
  void VisitStall(int spareCommons, int spareRares) {
    LaunchAtStage(4, [&] {
      // The first copy is the owned card itself and ManagerCount holds only those beyond it, so 4
      // spares take 5 copies.
      User().SetReward(Config::Card, kCommon, spareCommons + 1);
      User().SetReward(Config::Card, kRare, spareRares + 1);
    });
    OpenExchange();
  }

  void OpenExchange() {
    for (int i = 0; i < 4; ++i) Drag({270, 700}, {270, 300});
    Reach("CardExchangeCall");
    Until("PopupCardExchange");
    Wait(0.5);
  }

  void Confirm() {
    Press("exchangeBtn");
    Until("PopupCardExchangeConfirm");
    Wait(0.5);
    DoubleTap("PopupCardExchangeConfirm/ExchangeBtn");
    UntilGone("PopupCardExchangeConfirm");
  }

  static int Spare(int cardIdx) { return User().GetManagerData(cardIdx)->ManagerCount; }
};

TEST_F(ExchangeJourney, SpareCopiesBecomeHotdogsAfterTheWait) {
  EditSheet("CardExchange", "1001", "need_point", "5");
  EditSheet("CardExchange", "1001", "reward_value", "30");
  EditSheet("CardExchange", "1001", "time", "3600");
  EditSheet("Define", "card_exchange_save_time", "value", "3000");
  VisitStall(4, 1);

  Press("autoSelectBtn");
  EXPECT_EQ(Text("curPointText"), "4") << "the automatic pick never passes the need";
  Press("listScroll/ExchangeCard[1]");
  Press("listScroll/deselectBtn");
  // The automatic pick holds 4 commons, as the rare would make 7 and pass the need of 5. Tapping
  // the rare gives 7, deselecting takes one common back to 6, and this tap is refused because 6
  // already covers 5. So 3 commons and the rare are spent.
  Press("listScroll/ExchangeCard[0]");
  EXPECT_EQ(Text("curPointText"), "6") << "taps add nothing once there are points enough";
  Confirm();
  EXPECT_EQ(Spare(kCommon), 1);
  EXPECT_EQ(Spare(kRare), 0);
  EXPECT_EQ(User().ExchangeData.size(), 1u);

  Press("PopupCardExchange/adsBtn");
  WatchAd();
  EXPECT_FALSE(Sees("ClaimBtn"));
  // The ad takes 3000 of the 3600 seconds off, so 600 more finish the exchange.
  Relaunch(600);
  ClosePopups();
  OpenExchange();
  const int before = User().Hotdog.Get();
  DoubleTap("ClaimBtn");
  EXPECT_EQ(User().Hotdog.Get(), before + 30);
  EXPECT_TRUE(User().ExchangeData.empty());
}

TEST_F(ExchangeJourney, TheOfferInViewIsTheOneThatRunsForItsOwnTime) {
  EditSheet("CardExchange", "1002", "time", "1");
  EditSheet("CardExchange", "1003", "time", "20");
  VisitStall(30, 0);
  Press("tapToggles1");
  Press("autoSelectBtn");
  Drag(CenterOf("Chosen"), CenterOf("Chosen") - Vec2{160, 0});
  EXPECT_EQ(Text("curPointText"), "0");
  Press("autoSelectBtn");
  Confirm();
  // A copy, because the claim removes the entry while its reward is still needed below.
  const ExchangeData exchange = *User().ExchangeData.begin();
  EXPECT_EQ(exchange.exchangeIdx, 1003);

  Press("tapToggles0");
  Press("tapToggles1");
  // Longer than the 1 second of offer 1002 but shorter than the 20 of 1003, so a timer taken from
  // the wrong offer would already show the claim button.
  Wait(3);
  EXPECT_FALSE(Sees("ClaimBtn"));
  Press("ClaimBtn");
  Until("PopupNewCard");
  EXPECT_EQ(Spare(exchange.exchangeReward), 0);
  EXPECT_EQ(Quv::Tables::GetTable<Quv::Card>().GetData(exchange.exchangeReward).type, Config::Mental);
  EXPECT_EQ(CountEvents("m_exchange_card"), 2);
}

TEST_F(ExchangeJourney, TheCardDrawnAtTheStartArrivesOnceAcrossCrashes) {
  EditSheet("CardExchange", "1002", "need_point", "5");
  EditSheet("CardExchange", "1002", "time", "3600");
  VisitStall(7, 0);
  Press("tapToggles1");
  Press("autoSelectBtn");
  Confirm();
  EXPECT_EQ(Spare(kCommon), 2);
  const int drawn = User().ExchangeData.begin()->exchangeReward;
  // Spare dereferences the card's entry, so a card not yet owned has to be caught first and counts
  // as 0 copies.
  const auto copies = [drawn] { return User().GetManagerData(drawn) ? Spare(drawn) + 1 : 0; };
  const int before = copies();
  const auto comeBackAfter = [this](double seconds) {
    Kill();
    clock.Advance(TimeSpan::FromSeconds(seconds));
    // A second draw would most likely give another card.
    ++options.seed;
    Launch();
    ClosePopups();
    OpenExchange();
    Press("tapToggles1");
  };

  comeBackAfter(3000);
  EXPECT_TRUE(Sees("remainTimeText") && !Sees("ClaimBtn"));
  EXPECT_EQ(copies(), before);

  // Together with the 3000 seconds before, this reaches the full 3600.
  comeBackAfter(600);
  DoubleTap("ClaimBtn");
  EXPECT_EQ(copies(), before + 1);

  comeBackAfter(0);
  EXPECT_TRUE(Sees("autoSelectBtn") && !Sees("ClaimBtn"));
  EXPECT_EQ(copies(), before + 1);
}

TEST_F(ExchangeJourney, AnEventTradesItsOwnCardsForItsOwnHotdogs) {
  LaunchAtStage(6, [] { User().SetReward(Config::Card, kCommon, 3); });
  Press("HUDBottom/EventBtn");
  Press("EnterBtn");
  UntilTrue([] { return GameRoot::isEventMode && !InGameBase::Instance().IsSwitching(); }, "the event");
  Wait(1);
  ClosePopups();
  User().SetReward(Config::Card, kCommon, 50);
  Press("HUDBottom/InvenBtn");
  Press("PopupCardInventory/ExchangeBtn");
  Press("autoSelectBtn");
  const int offered = std::stoi(Text("hotdotCnt"));
  Confirm();
  EXPECT_EQ(User().EvtExchangeData.size(), 1u);
  EXPECT_TRUE(User().ExchangeData.empty());

  clock.Advance(TimeSpan::FromHours(3));
  Press("ClaimBtn");
  EXPECT_EQ(User().Hotdog.Get(), offered);
  // The 3 copies given before the event still leave 2 spares, so neither the 50 event copies nor
  // the trade touched the normal cards.
  EXPECT_EQ(User().ManagerData.begin()->ManagerCount, 2);
}

}  // namespace
}  // namespace cellworks
