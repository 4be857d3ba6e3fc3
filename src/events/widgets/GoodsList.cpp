/*
 * Fills a scroll view with reward cells and reuses them between calls: the pool grows to the
 * longest list so far, and surplus cells are switched off, not destroyed.
 */
#include "events/widgets/GoodsList.h"

#include "engine/templates/Fields.h"
#include "engine/widgets/ScrollView.h"
#include "shop/rewards/ItemGoodsReward.h"

namespace cellworks {

CELLWORKS_COMPONENT(GoodsList);

void GoodsList::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, cell_);
}

void GoodsList::Set(std::span<const Config::RewardItem> rewards, Look look) {
  const Ref<ScrollView> scroll = GetNode().Get<ScrollView>();
  while (cells_.size() < rewards.size()) cells_.emplace_back(cell_.Instantiate(scroll->Content()));
  for (size_t i = 0; i < cells_.size(); ++i) {
    // With 5 cells made and 3 rewards, cells 3 and 4 go inactive and keep their old content.
    cells_[i]->SetActive(i < rewards.size());
    if (i >= rewards.size()) continue;
    const auto [type, idx, count] = rewards[i];
    cells_[i]->GetInChildren<ItemGoodsReward>()->Set(type, idx, count, look.particle, look.checked);
  }
  // An empty list may have no first cell, so the position is left alone.
  if (!rewards.empty()) scroll->SetNormalizedPosition(scroll->PositionOf(*cells_.front()));
}

void GoodsList::SetLocked(bool locked) const {
  for (const Ref<Node>& cell : cells_) cell->Find("Lock")->SetActive(locked);
}

}  // namespace cellworks
