/*
 * Handles the choosing state of the exchange popup: it lists spare cards, counts the picked copies
 * and hands them to the confirm popup. The picks live in the tiles themselves, so points are
 * summed anew from the tiles whenever they are needed. Whatever changes a pick must end in
 * SetProgress, directly or through SetInfo, to keep the bar and the exchange button in step.
 */
#include <algorithm>
#include <tuple>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "cards/CardProgress.h"
#include "cards/ItemCard.h"
#include "cards/exchange/ExchangeOffers.h"
#include "cards/exchange/PopupCardExchange.h"
#include "cards/exchange/PopupCardExchangeConfirm.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Pager.h"
#include "engine/widgets/Slider.h"

namespace cellworks {
namespace {

int PointsOf(int cardIdx) {
  return Quv::Tables::GetTable<Quv::Card>().GetData(cardIdx).point;
}

}  // namespace

Ref<ItemCard> PopupCardExchange::GetInventoryCardFirst() const {
  return cardList.Shown().empty() ? nullptr : cardList.Shown().front();
}

// Types are numbered one above the tabs. Tab 0 takes the first offer of its type; on tab 1 the
// pager's page is the index, which works because DrawInfo lays out the panels in the same order.
const Quv::CardExchangeData* PopupCardExchange::Offer() const {
  const auto offers = ExchangeOffers::OfType(curTap + 1);
  const size_t inView = curTap == 0 ? 0 : snapScroll->Page();
  return inView < offers.size() ? offers[inView] : nullptr;
}

void PopupCardExchange::DrawSpareCards() {
  std::vector<const Quv::CardData*> cards;
  for (const Quv::CardData& card : Quv::Tables::GetTable<Quv::Card>().DataList()) {
    if (CardProgress::Of(card.idx).Collected() > 0) cards.push_back(&card);
  }
  // Grade first, then idx. GetInventoryCardFirst and the automatic pick both follow this order.
  std::ranges::sort(cards, {}, [](const Quv::CardData* card) { return std::tuple(card->grade, card->idx); });

  const auto tiles = cardList.Show(cards.size(), itemCardPref, listScroll->Content(), [this](ItemCard& tile) {
    tile.SetItemListener([this, &tile](int /*cardIdx*/) { OnClickItem(tile); });
    tile.SetDeselectListener([this](int cardIdx) { OnClickDeselectItem(cardIdx); });
  });
  for (size_t i = 0; i < cards.size(); ++i) {
    ItemCard& tile = *tiles[i];
    tile.Init(cards[i]->idx, true);
    tile.GetNode()
        .Find("Points/Text")
        ->Get<Label>()
        ->SetText(Localized("str_exchange_card_points", cards[i]->point));
  }
  LockObj->SetActive(cards.empty());
}

void PopupCardExchange::DrawOffer() {
  const Quv::CardExchangeData* offer = Offer();
  descText->SetText(offer ? Localized(offer->desc_1) : "");
  hotdotCnt->SetText(std::to_string(offer ? offer->reward_value : 0));
  SetProgress();
}

void PopupCardExchange::SetProgress() const {
  const int needed = Offer() ? Offer()->need_point : 0;
  curPointText->SetText(std::to_string(PickedPoints()));
  maxPointText->SetText(FormatText("/{0}", needed));
  // The divisor is at least 1, so a missing offer or a need of 0 does not divide by zero. With 30
  // of 40 points the bar stands at 0.75.
  fillSlider->SetValue(static_cast<float>(PickedPoints()) / static_cast<float>(std::max(needed, 1)));
  exchangeBtn->SetInteractable(HasEnoughPoints());
}

int PopupCardExchange::PickedPoints() const {
  // Summed in 64 bits, so that large counts are cut to the int range at the end instead of
  // overflowing on the way.
  int64_t points = 0;
  for (const Ref<ItemCard>& tile : cardList.Shown()) {
    points += int64_t{tile->SelectCnt()} * PointsOf(tile->Idx());
  }
  return Saturate32(points);
}

bool PopupCardExchange::HasEnoughPoints() const {
  return Offer() && PickedPoints() >= Offer()->need_point;
}

void PopupCardExchange::ClearPicks() const {
  for (const Ref<ItemCard>& tile : cardList.Shown()) tile->CancelAllSelect();
}

// Picks made towards one offer do not carry over to the next.
void PopupCardExchange::ChangeTarget() {
  ClearPicks();
  SetInfo();
}

void PopupCardExchange::OnClickItem(ItemCard& tile) const {
  // CountingSelect comes last because it takes a copy. Taps stop counting once the need is met,
  // but the last one may pass it: at 8 of 10, a card of 5 points gives 13.
  if (!Record() && !HasEnoughPoints() && tile.CountingSelect()) SetProgress();
}

// Never passes the need: a card that is worth too much is left for later ones to fill the gap.
void PopupCardExchange::OnClickAutoSelect() const {
  ClearPicks();
  int missing = Offer() ? Offer()->need_point : 0;
  for (const Ref<ItemCard>& tile : cardList.Shown()) {
    // Can end short of the need: for 10 points, three copies worth 3 leave 1 missing, and a card
    // of 4 no longer fits. The test for points above 0 keeps worthless copies from being used up.
    const int points = PointsOf(tile->Idx());
    while (points > 0 && points <= missing && tile->CountingSelect()) missing -= points;
  }
  SetProgress();
}

void PopupCardExchange::OnClickExchange() {
  using Pick = PopupCardExchangeConfirm::Pick;
  if (Record() || !HasEnoughPoints()) return;
  std::vector<Pick> picks;
  for (const Ref<ItemCard>& tile : cardList.Shown()) {
    if (tile->SelectCnt() > 0) picks.push_back({tile->Idx(), tile->SelectCnt()});
  }
  // The most valuable cards come first; equal ones keep their order in the list.
  std::ranges::stable_sort(picks, std::greater(), [](const Pick& pick) { return PointsOf(pick.cardIdx); });

  ExchangeData exchange;
  exchange.exchangeType = Offer()->type;
  exchange.exchangeIdx = Offer()->idx;
  exchange.exchangeCount = Offer()->reward_value;
  Screens().OpenUI<PopupCardExchangeConfirm>(
      this, [picks, exchange](PopupCardExchangeConfirm& popup) { popup.Show(picks, exchange); },
      [this] {
        // There was no record when the popup was opened, so one found now means that the exchange
        // was confirmed.
        if (Record()) OnCopiesChanged();
      });
}

}  // namespace cellworks
