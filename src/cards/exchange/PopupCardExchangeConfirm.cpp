/*
 * Shows the picked cards beside what they will bring, and on confirmation turns them into a saved
 * exchange. Show keeps its own copies of the picks and the record, so the opener's may go away;
 * the start time and the drawn card are filled in at the press.
 */
#include "cards/exchange/PopupCardExchangeConfirm.h"

#include "app/GameRoot.h"
#include "app/ModeCurrency.h"
#include "app/Utility.h"
#include "cards/ItemCard.h"
#include "cards/exchange/ExchangeOffers.h"
#include "cards/exchange/RandomCardPanel.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupCardExchangeConfirm);

void PopupCardExchangeConfirm::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, itemCardPref, selectCardList, ExchangeBtn, TimeText, HotdogCnt, cardObj, HotdogObj);
}

void PopupCardExchangeConfirm::OnCreate() {
  UIBase::OnCreate();
  ExchangeBtn->Clicked.Connect(this, [this] { OnClickExchange(); });
}

void PopupCardExchangeConfirm::Show(std::vector<Pick> cardList, const ExchangeData& edData) {
  useCardList = std::move(cardList);
  data = edData;
  const auto tiles = itemCardList.Show(useCardList.size(), itemCardPref, selectCardList->Content());
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->Init(useCardList[i].cardIdx, false);
  selectCardList->SetNormalizedPosition(0);

  const Quv::CardExchangeData& offer = ExchangeOffers::Of(data);
  // The wait comes from the offer's row; the record holds just the start.
  TimeText->SetText(Quv::Utility::GetTimeStringFormattingLong(offer.time));
  HotdogObj->SetActive(data.exchangeType == ExchangeData::kHotdog);
  HotdogObj->sprite = Config::GetRewardIcon(Config::Currency, CurHotdogIdx());
  HotdogCnt->SetText(std::to_string(data.exchangeCount));
  cardObj->SetActive(data.exchangeType == ExchangeData::kCard);
  cardObj->DrawRandomCard(offer);
}

void PopupCardExchangeConfirm::OnClickExchange() {
  // A second press would take the copies again and add another record.
  if (!ActOnce()) return;
  data.StartTime = TimeSystem::GetCurTime();
  // Drawn before the record is added, so the prize is saved with it and later calls keep it.
  ExchangeOffers::DrawReward(data);
  UserDataSystem& player = GameRoot::Instance().UserData;
  player.SaveTogether([&] {
    // A negative amount takes copies away. This shares one save with the new record, so neither is
    // stored without the other.
    for (const auto& [cardIdx, copies] : useCardList) player.SetReward(Config::Card, cardIdx, -copies);
    player.CurExchangeData().Add(data);
    player.SaveCur(SaveDataType::ExChangeData);
  });
  ExchangeOffers::Report(data, false);
  Hide();
}

}  // namespace cellworks
