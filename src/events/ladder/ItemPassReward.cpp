/*
 * Draws one ladder step from its table row and the player's level. Set fills in the fixed parts
 * and then calls Refresh for check marks and lock, and SetProgressValue for the gauge; the popup
 * calls these two again as things change. Set has to come first, since the others read the row it
 * stores.
 */
#include "events/ladder/ItemPassReward.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "engine/animation/Animator.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "events/EventRules.h"
#include "shop/rewards/ItemGoodsReward.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(ItemPassReward);

void ItemPassReward::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, normalReward, passReward, LockIcon, RewardStep, RewardStep2, progressGauge, compObj,
                 lastHideObj);
}

void ItemPassReward::Set(const Quv::EventQuestData& step, bool isLast) {
  // Keeps the address of the row, not a copy, so the row has to outlive this item.
  step_ = &step;
  for (const Ref<Label>& label : {RewardStep, RewardStep2}) label->SetText(std::to_string(step.order));
  for (const Ref<Node>& link : lastHideObj) link->SetActive(!isLast);
  normalReward->Set(step.reward_type, step.reward_idx, step.reward_value);
  passReward->Set(step.pass_reward_type, step.pass_reward_idx, step.pass_reward_value);
  // Items are reused between showings, so an old lock is taken off here and Refresh puts it back
  // if no pass is owned.
  LockIcon->SetActive(false);
  Refresh();
  SetProgressValue();
}

bool ItemPassReward::Reached() const {
  // The level counts finished steps: step 3 is reached at level 3.
  return event::EnteredIsOpen() && GameRoot::Instance().UserData.EventMainQuestLv.Get() >= step_->order;
}

void ItemPassReward::Refresh() const {
  if (!event::HasPass()) SetLock();
  normalReward->SetCheck(Reached());
  passReward->SetCheck(Reached() && event::HasPass());
}

void ItemPassReward::SetProgressValue() const {
  const UserDataSystem& user = GameRoot::Instance().UserData;
  int percent = Reached() ? 100 : 0;
  // This is the step being worked on. At level 2, steps 1 and 2 are full, step 3 shows its share
  // and step 4 is empty. A value of 30 out of 40 gives 75 percent, and the minimum holds any
  // excess at 100.
  if (event::EnteredIsOpen() && user.EventMainQuestLv.Get() == step_->order - 1) {
    percent =
        Saturate32(std::min(user.EventMainQuestValue.Get(), step_->clear_value) * 100 / step_->clear_value);
  }
  progressGauge->fill = static_cast<float>(percent) / 100;
  compObj->SetActive(Reached());
}

void ItemPassReward::Unlock() const {
  // An item without a visible lock has nothing to animate.
  if (LockIcon->IsActive()) LockIcon->SetTrigger("Unlock");
}

void ItemPassReward::SetLock() const {
  LockIcon->SetActive(true);
}

}  // namespace cellworks
