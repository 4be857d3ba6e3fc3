/*
 * Shows one stage of the map in one of three looks: cleared, not cleared, or the world's reward.
 */
#include "progress/stages/ItemWorldmap.h"

#include "app/GameRoot.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "progress/stages/Worlds.h"

namespace cellworks {

CELLWORKS_COMPONENT(ItemWorldmap);

void ItemWorldmap::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, objClear, objUnClear, objReward, number_, ClickBtn);
}

void ItemWorldmap::OnCreate() {
  ClickBtn->Clicked.Connect(this, [this] { Run(touchCallback); });
}

void ItemWorldmap::SetStage(int idx, Action touchEvt, bool bClear) {
  touchCallback = std::move(touchEvt);
  // A stage without a callback gets a dead button, so an empty action is not run by a tap.
  ClickBtn->SetInteractable(touchCallback && !bClear);
  const bool isLast = worlds::NodeOf(idx) == worlds::kStagesPerWorld;
  objReward->SetActive(isLast);
  // The stage in play counts as not cleared: on stage 13, 12 is clear and 13 is not. Stage 20
  // shows the reward.
  objClear->SetActive(!isLast && idx < GameRoot::CurStageIdx());
  objUnClear->SetActive(!isLast && idx >= GameRoot::CurStageIdx());
  number_->SetText(std::to_string(idx));
}

}  // namespace cellworks
