/*
 * Runs the exchange popup around one saved record per tab. No record means choosing, a record with
 * time left means running, and one without means done; SetInfo derives this afresh and shows the
 * matching widgets. Cutting the wait and claiming change the record first and redraw afterwards,
 * while a task that ticks each second carries a running exchange over to done.
 */
#include "cards/exchange/PopupCardExchange.h"

#include "app/GameRoot.h"
#include "app/ModeCurrency.h"
#include "app/Utility.h"
#include "app/UtilityVellory.h"
#include "app/ui/UISystem.h"
#include "cards/ItemCard.h"
#include "cards/PopupCardInventory.h"
#include "cards/PopupNewCard.h"
#include "cards/exchange/ExchangeOffers.h"
#include "cards/exchange/RandomCardPanel.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Pager.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Toggle.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "shop/bonuses/Bonus.h"
#include "state/TimeSystem.h"
#include "state/TimerSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

void ClaimCard(const ExchangeData& exchange) {
  GameRoot& game = GameRoot::Instance();
  const int cardIdx = exchange.exchangeReward;
  // Asked before the reward is granted, while the collection still lacks this copy; afterwards a
  // new card could not be told from an owned one.
  if (!game.UserData.GetManagerData(cardIdx)) {
    Screens().OpenUI<PopupNewCard>(game, [cardIdx](PopupNewCard& popup) { popup.Show(cardIdx); });
  }
  game.UserData.SetReward(exchange.exchangeRewardType, cardIdx, 1);
  game.NotificationSystem.RemoveOnceNotification(NotificationCategory::CardExchangeComplete);
}

void ClaimHotdogs(const ExchangeData& exchange, Vec2 from) {
  GameRoot& game = GameRoot::Instance();
  const int offered = ExchangeOffers::Of(exchange).reward_idx;
  const int hotdogs = CurHotdogIdx();
  // An offer without a positive reward_idx pays in the hotdogs of the current mode. The flying
  // icons use the mode's hotdog in either case, and their callback refreshes the currency display.
  game.UserData.SetReward(Config::Currency, offered > 0 ? offered : hotdogs, exchange.exchangeCount, false);
  UtilityVellory::GoodsGetEffect(from, {}, GameRoot::GetRewardEndPos(Config::Currency, hotdogs),
                                 Config::Currency, hotdogs, std::to_string(exchange.exchangeCount),
                                 [] { GameRoot::Instance().UserData.RefreshUICurrency(); });
  game.NotificationSystem.RemoveOnceNotification(NotificationCategory::CardExchangeHotdog);
}

}  // namespace

CELLWORKS_COMPONENT(PopupCardExchange);

void PopupCardExchange::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, itemCardPref, prefItem, tapToggles, TapPage, SelectObjs, CompleteObjs, autoSelectBtn,
                 exchangeBtn, adsBtn, vipBtn, ClaimBtn, fillSlider, descText, curPointText, maxPointText,
                 remainTimeText, hotdotCnt, targetHotdogCnt, remainTimeObj, CompleteText, LockObj, listScroll,
                 snapScroll, taregetItem, rewardCardItem, hotdogIcon, hotdogIcon2, hotdogIcon3);
}

void PopupCardExchange::OnCreate() {
  UIBase::OnCreate();
  for (const int tab : {0, 1}) {
    // Switching tabs makes the other toggle report off, which must not select its tab.
    tapToggles[tab]->Changed.Connect(this, [this, tab](bool on) {
      if (on) SetTap(tab);
    });
  }
  snapScroll->PageChanged.Connect(this, [this](int /*page*/) { ChangeTarget(); });
  autoSelectBtn->Clicked.Connect(this, [this] { OnClickAutoSelect(); });
  exchangeBtn->Clicked.Connect(this, [this] { OnClickExchange(); });
  // An ad and the VIP button lead to the same cut; the ad's comes through a callback.
  adsBtn->Clicked.Connect(this, [this] {
    bonus::WatchAd(Showing(), curTap == 0 ? "exchange_h" : "exchange_c", [this] { CutTime(); });
  });
  vipBtn->Clicked.Connect(this, [this] { CutTime(); });
  ClaimBtn->Clicked.Connect(this, [this] { OnClickExchangeComplete(); });
}

void PopupCardExchange::OnShowBefore() {
  UIBase::OnShowBefore();
  // Tiles and panels have to exist before SetTap, which clears the tiles' picks and jumps to the
  // first panel. The toggle is set silently, so SetTap is called directly and runs once.
  DrawInfo();
  tapToggles[0]->SetOnSilently(true);
  SetTap(0);
  StartTask(Showing(), RefreshEverySecond());
}

// This refers to the stored record itself: CutTime changes StartTime through it and then saves.
Ref<ExchangeData> PopupCardExchange::Record() const {
  return GameRoot::Instance().UserData.CurExchangeData().Find(
      [this](const ExchangeData& exchange) { return exchange.exchangeType == curTap + 1; });
}

void PopupCardExchange::DrawInfo() {
  for (const Ref<Image>& icon : {hotdogIcon, hotdogIcon2, hotdogIcon3}) {
    icon->sprite = Config::GetRewardIcon(Config::Currency, CurHotdogIdx());
  }
  const auto offers = ExchangeOffers::OfType(ExchangeData::kCard);
  const auto panels = randomCardList.Show(offers.size(), prefItem, snapScroll->Content());
  for (size_t i = 0; i < offers.size(); ++i) panels[i]->DrawRandomCard(*offers[i]);
  DrawSpareCards();
}

void PopupCardExchange::SetTap(int tapIdx) {
  curTap = tapIdx;
  for (const int tab : {0, 1}) TapPage[tab]->SetActive(tab == curTap);
  // Offer reads the page on the card tab, so the jump and the clearing come before SetInfo draws.
  snapScroll->JumpToPage(0);
  ClearPicks();
  SetInfo();
}

void PopupCardExchange::SetInfo() {
  const Ref<ExchangeData> record = Record();
  // Also 0 when there is no record, so the time alone cannot tell choosing from done: 90 seconds
  // left is running, while 0 is done only if a record exists.
  const int remainTime = record ? record->SecondsLeft(TimeSystem::GetCurTime()) : 0;
  const bool choosing = !record;
  const bool running = remainTime > 0;
  const bool done = !choosing && !running;

  SelectObjs[curTap]->SetActive(choosing);
  fillSlider->SetActive(choosing);
  autoSelectBtn->SetActive(choosing);
  exchangeBtn->SetActive(choosing);
  CompleteObjs[curTap]->SetActive(!choosing);
  remainTimeObj->SetActive(running);
  adsBtn->SetActive(running && !bonus::IsVip());
  vipBtn->SetActive(running && bonus::IsVip());
  taregetItem->SetActive(running);
  descText->SetActive(!done);
  CompleteText->SetActive(done);
  ClaimBtn->SetActive(done);
  rewardCardItem->SetActive(done);

  if (choosing) return DrawOffer();
  DrawExchange(*record, remainTime);
}

Task PopupCardExchange::RefreshEverySecond() {
  for (;;) {
    co_await Seconds(1);
    // The timer is active only while running, so picks being made are left alone. The tick that
    // finds no time left draws the done state and hides the timer, which ends the redrawing.
    if (remainTimeObj->IsActive()) SetInfo();
  }
}

void PopupCardExchange::DrawExchange(ExchangeData& record, int remainTime) const {
  const Quv::CardExchangeData& offer = ExchangeOffers::Of(record);
  descText->SetText(Localized(offer.desc_2));
  remainTimeText->SetText(Quv::Utility::GetTimeStringFormattingShort(remainTime));
  if (record.exchangeType == ExchangeData::kHotdog) {
    targetHotdogCnt->SetText(std::to_string(record.exchangeCount));
  } else if (remainTime > 0) {
    taregetItem->DrawRandomCard(offer);
  } else {
    // The confirm popup has normally drawn the card before saving, and then this changes nothing.
    // It covers a record whose exchangeReward is still 0, since the tile needs a card to show.
    ExchangeOffers::DrawReward(record);
    rewardCardItem->Init(record.exchangeReward, false);
    rewardCardItem->SetGachaStyle(1);
  }
}

void PopupCardExchange::CutTime() {
  const Ref<ExchangeData> record = Record();
  // An ad's callback arrives later, so the record is looked up anew and may be gone.
  if (!record) return;
  // Moving the start back shortens the wait: with 600 seconds left and a defined cut of 200, 400
  // remain. A cut larger than the rest finishes the exchange at once.
  record->StartTime = record->StartTime.AddSeconds(-DefineValue("card_exchange_save_time"));
  GameRoot::Instance().UserData.SaveCur(SaveDataType::ExChangeData);
  // The timer system has to learn of the new start before the popup is redrawn.
  GameRoot::Instance().EtcSystemTimer.CardExchangeUpdateImmediately();
  SetInfo();
}

void PopupCardExchange::OnClickExchangeComplete() {
  if (!Record()) return;
  // A copy, because the stored record is removed below while its reward is still to be paid.
  const ExchangeData exchange = *Record();
  ExchangeOffers::Report(exchange, true);
  UserDataSystem& player = GameRoot::Instance().UserData;
  // Removing the record and paying the reward belong in one save; apart, an interruption could
  // lose the reward or leave it to be claimed twice.
  player.SaveTogether([&] {
    player.CurExchangeData().RemoveIf(
        [&](const ExchangeData& other) { return other.exchangeType == exchange.exchangeType; });
    player.SaveCur(SaveDataType::ExChangeData);
    if (exchange.exchangeType == ExchangeData::kCard) return ClaimCard(exchange);
    ClaimHotdogs(exchange, ClaimBtn->GetNode().WorldPosition());
  });
  OnCopiesChanged();
}

// A claimed card may be a new spare copy and a confirmed exchange uses some up, so the tiles are
// rebuilt before SetTap resets picks and page. An open inventory is redrawn as well.
void PopupCardExchange::OnCopiesChanged() {
  DrawInfo();
  SetTap(curTap);
  if (const auto inventory = Screens().GetUI<PopupCardInventory>()) inventory->SetInven();
}

}  // namespace cellworks
