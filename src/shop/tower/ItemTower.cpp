/*
 * Draws one tower floor for whatever number it is given, so the same object can be reused higher
 * up. `Set` must come before `SetEarn`, which finds its reward through the stored `Floor`.
 */
#include "shop/tower/ItemTower.h"

#include <cmath>

#include "app/GameRoot.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Label.h"
#include "shop/rewards/ItemGoodsReward.h"
#include "shop/rewards/RewardFan.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(ItemTower);

void ItemTower::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, idxText, towerObj, perch_, reward);
}

Config::RewardItem ItemTower::RewardOf(int floor) {
  const auto& table = Quv::Tables::GetTable<Quv::PaymentReward>();
  const int cycle = static_cast<int>(table.DataList().size());
  // Rows are numbered from 1. With 30 rows, floor 30 takes row 30 and floor 31 takes row 1 again.
  const Quv::PaymentRewardData* row = cycle > 0 ? table.Find((floor - 1) % cycle + 1) : nullptr;
  if (!row) return {.type = -1};
  return {row->reward_type, row->reward_idx, row->reward_value};
}

void ItemTower::Set(int idx) {
  Floor = idx;
  idxText->SetText(std::to_string(idx));
  const float facing = idx % 2 == 0 ? -1 : 1;
  towerObj->scale.x = facing;
  // The absolute value makes this independent of the floor's previous number: an offset of 40
  // becomes -40 on floor 3 and 40 on floor 4.
  perch_->anchoredPosition.x = -facing * std::abs(perch_->anchoredPosition.x);

  const Config::RewardItem prize = RewardOf(idx);
  // Floors up to the step reached show no reward, as it has been paid.
  reward->SetActive(prize.type >= 0 && GameRoot::Instance().UserData.IAPTowerStep < idx);
  if (reward->IsActive()) reward->Set(prize.type, prize.idx, prize.count);
}

void ItemTower::SetEarn() const {
  reward->SetActive(false);
  const Config::RewardItem prize = RewardOf(Floor);
  if (prize.type >= 0) FlyRewards(std::array{prize}, reward->GetNode().WorldPosition());
}

Vec2 ItemTower::JumpPosition() const {
  return perch_->WorldPosition();
}

}  // namespace cellworks
