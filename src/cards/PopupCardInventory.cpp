/*
 * Fills a scroll list with a tile for each row of the card table and keeps it sorted by the
 * player's progress. The tiles are created at the first showing and reused; each showing then runs
 * SetInven, which sorts, filters by mode and redraws them.
 */
#include "cards/PopupCardInventory.h"

#include <algorithm>
#include <tuple>

#include "app/ui/UISystem.h"
#include "cards/CardProgress.h"
#include "cards/ItemCard.h"
#include "cards/detail/PopupCardUpgrade.h"
#include "cards/exchange/PopupCardExchange.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupCardInventory);

void PopupCardInventory::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, InventoryScroll, InvenItem, ExchangeBtn, cardCntText);
}

void PopupCardInventory::OnCreate() {
  UIBase::OnCreate();
  ExchangeBtn->Clicked.Connect(this, ExchangeCard);
}

void PopupCardInventory::OnShowBefore() {
  UIBase::OnShowBefore();
  if (mItemList.empty()) DrawInven();
  SetInven();
}

void PopupCardInventory::DrawInven() {
  for (const Quv::CardData& card : Quv::Tables::GetTable<Quv::Card>().DataList()) {
    auto& tile = InvenItem.Instantiate<ItemCard>(InventoryScroll->Content());
    tile.Init(card.idx, true);
    tile.SetItemListener([this](int cardIdx) { OpenCardUpgradePopup(cardIdx); });
    mItemList.emplace_back(tile);
  }
}

void PopupCardInventory::SetInven() {
  const auto& cards = Quv::Tables::GetTable<Quv::Card>();
  std::ranges::sort(mItemList, {}, [&cards](const Ref<ItemCard>& tile) {
    const int level = CardProgress::Of(tile->Idx()).level;
    // Tuples compare from left to right and false comes before true: owned cards first, then
    // higher grade, higher level and lower index. Grade 3 at level 1 thus precedes grade 2 at
    // level 9.
    return std::tuple(level == 0, -cards.GetData(tile->Idx()).grade, -level, tile->Idx());
  });

  int owned = 0;
  int listed = 0;
  for (const Ref<ItemCard>& tile : mItemList) {
    // Tiles of the other mode are hidden but kept, so a change of mode needs no new tiles.
    tile->SetActive(IsInCurrentMode(cards.GetData(tile->Idx())));
    // Moving each tile to the end in turn leaves the nodes in the order of mItemList.
    tile->GetNode().SetAsLastSibling();
    tile->SetInfo();
    if (tile->IsActive()) ++listed;
    if (CardProgress::Of(tile->Idx()).level > 0) ++owned;
  }
  cardCntText->SetText(fmt::format("{}/{}", owned, listed));
}

void PopupCardInventory::OpenCardUpgradePopup(int cardIdx) {
  // A new level can move the tile, so the callback sorts the list again and does not just redraw
  // one tile.
  PopupCardUpgrade::Open(cardIdx, this, [this] { SetInven(); });
}

void PopupCardInventory::ExchangeCard() {
  Screens().OpenUI<PopupCardExchange>();
}

}  // namespace cellworks
