#include "events/widgets/GoodsList.h"

#include "app/GameRoot.h"
#include "app/UtilityVellory.h"
#include "app/ui/UISystem.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/ScrollView.h"
#include "progress/hud/HUDBottom.h"
#include "shop/rewards/ItemGoodsReward.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(GoodsList);

void GoodsList::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, cell_);
}

void GoodsList::Set(std::span<const Config::RewardItem> rewards, Look look) {
  const Ref<ScrollView> scroll = GetNode().Get<ScrollView>();
  while (cells_.size() < rewards.size()) cells_.emplace_back(cell_.Instantiate(scroll->Content()));
  for (size_t i = 0; i < cells_.size(); ++i) {
    cells_[i]->SetActive(i < rewards.size());
    if (i >= rewards.size()) continue;
    const auto [type, idx, count] = rewards[i];
    cells_[i]->GetInChildren<ItemGoodsReward>()->Set(type, idx, count, look.particle, look.checked);
  }
  if (!rewards.empty()) scroll->SetNormalizedPosition(scroll->PositionOf(*cells_.front()));
}

void GoodsList::SetLocked(bool locked) const {
  for (const Ref<Node>& cell : cells_) cell->Find("Lock")->SetActive(locked);
}

void FlyRewards(std::span<const Config::RewardItem> rewards, Vec2 from,
                const std::function<Vec2(const Config::RewardItem&)>& target) {
  constexpr float kInterval = 0.2f;
  const int width = static_cast<int>(Scene::ScreenSize().x);
  const int gap = width / (static_cast<int>(rewards.size()) + 1);
  int place = 0;
  for (const Config::RewardItem& reward : rewards) {
    const Vec2 through{static_cast<float>(gap * (place + 1) - width / 2), 0};
    UtilityVellory::GoodsGetEffect(
        from, through, target(reward), reward.type, reward.idx, std::to_string(reward.count),
        [] { GameRoot::Instance().UserData.RefreshUICurrency(); }, kInterval * static_cast<float>(place));
    ++place;
  }
}

Vec2 CounterOf(const Config::RewardItem& reward) {
  return GameRoot::GetRewardEndPos(reward.type, reward.idx);
}

Vec2 OtherModeButton(const Config::RewardItem& /*reward*/) {
  return Screens().GetUI<HUDBottom>()->GetHomeBtnPos();
}

}  // namespace cellworks
