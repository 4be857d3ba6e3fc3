/*
 * Shows one ability and sells its next level. `SetInfo` has to come first, since it sets the table
 * row that the level, the price and the texts are worked out from. The level is looked up in the
 * user's data each time and never kept here, so a purchase changes the record and then calls
 * `SetData` to redraw.
 */
#include "progress/abilities/ItemAbility.h"

#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "progress/abilities/AbilityLevels.h"
#include "state/User.h"
#include "world/BuffManager.h"

namespace cellworks {
namespace {

// How an ability's value reads: as seconds, minutes, a count, or the percent above neutral.
struct Unit {
  const char* stepKey;
  int divisor = 1;
  int neutral = 0;
};

Unit UnitOf(int code) {
  enum Code { FlyCoolDown = 102, OfflineTime = 202, FreeChestCoolDown = 301, CardResets = 302 };
  switch (code) {
    case FlyCoolDown: return {"str_reduce_time2"};
    case OfflineTime: return {.stepKey = "str_add_time", .divisor = 60};
    case FreeChestCoolDown: return {.stepKey = "str_reduce_time", .divisor = 60};
    case CardResets: return {"str_number_of_time"};
    default: return {.stepKey = "str_increment", .neutral = 100};
  }
}

}  // namespace

CELLWORKS_COMPONENT(ItemAbility);

void ItemAbility::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, buffIcon, currencyIcon, titleText, descText, buffValueText, lvUpPriceText, lvUpBtn);
}

void ItemAbility::OnCreate() {
  lvUpBtn->Clicked.Connect(this, [this] { onClickLvUp(); });
}

void ItemAbility::SetInfo(int idx) {
  AbilityTd = &Quv::Tables::GetTable<Quv::Ability>().GetData(idx);
  GetNode().SetContent(idx);
  buffIcon->sprite = Config::GetDynamicIcon(AbilityTd->img);
  SetData();
}

int ItemAbility::Level() const {
  const Ref<AbilityData> record = User().GetAbilityData(AbilityTd->idx);
  // No record means that the ability has never been bought.
  return record ? record->AbilityLv : 0;
}

int ItemAbility::Price() const {
  // Worked out in 64 bits before it is narrowed. With a cost of 100 and an upgrade cost of 50,
  // level 2 asks 200 for the next.
  return Saturate32(AbilityLevels::NextPrice(*AbilityTd, Level()));
}

bool ItemAbility::IsTopLevel() const {
  return AbilityLevels::IsTop(*AbilityTd, Level());
}

bool ItemAbility::CanBuy() const {
  return !IsTopLevel() && User().MiniCoin.Get() >= Price();
}

void ItemAbility::SetData() const {
  const bool owned = Level() > 0;
  const Unit unit = UnitOf(AbilityTd->type_idx);
  // An ability that is not owned advertises its first level.
  const int value =
      owned ? BuffManager::GetAbilityBuffValue(AbilityTd->type_idx).buffValue : AbilityTd->basic_value;
  // A value of 120 against a neutral 100 reads as 20; 150 with a divisor of 60 reads as 2, the
  // remainder being dropped.
  const int effect = (value - unit.neutral) / unit.divisor;
  // `upgrade_value` is a difference already, so nothing neutral is taken off. The first purchase
  // adds the whole first level.
  const int step = owned ? AbilityTd->upgrade_value / unit.divisor : effect;

  titleText->SetText(fmt::format("LV.{} {}", Level(), Localized(AbilityTd->name)));
  descText->SetText(Localized(owned ? AbilityTd->desc + "_1" : AbilityTd->desc, effect));
  buffValueText->SetText(IsTopLevel() ? "MAX" : Localized(unit.stepKey, step));
  lvUpPriceText->SetText(std::to_string(Price()));
  lvUpPriceText->SetActive(!IsTopLevel());
  currencyIcon->SetActive(!IsTopLevel());
  UpdateBtnActive();
}

void ItemAbility::UpdateBtnActive() const {
  lvUpBtn->SetInteractable(CanBuy());
}

void ItemAbility::onClickLvUp() const {
  if (!CanBuy()) return;
  User().SaveTogether([this] {
    // Paid before the level rises, because the price follows the level: afterwards `Price` would
    // give that of the level after.
    User().ConsumMiniCoin(Price());
    if (!User().GetAbilityData(AbilityTd->idx)) {
      AbilityData record;
      record.AbilityIdx = AbilityTd->idx;
      User().AbilityData.Add(record);
    }
    // Looked up again, so a record just added and an older one are raised alike.
    User().GetAbilityData(AbilityTd->idx)->IncreaseLevel();
  });
  SetData();
}

}  // namespace cellworks
