/*
 * Compares the player's stage with openStage and shows or locks the control accordingly. OnCreate
 * looks openStage up from keyLocalize and subscribes to the stage index, so a change of stage
 * reaches CheckEnable at once. OnEnable repeats the check and then writes the lock text, which
 * uses the same openStage.
 */
#include "app/widgets/ContentsOpenComponent.h"

#include "app/GameRoot.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "engine/animation/Animator.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(ContentsOpenComponent);

void ContentsOpenComponent::Bind(Fields& fields) {
  CELLWORKS_BIND_OPTIONAL(fields, keyLocalize, ani, reverse, contentsOpenTextFormatKey, contentsOpenText,
                          openStage, lockUnActiveObjs);
}

void ContentsOpenComponent::OnCreate() {
  // Without a key the bound openStage stays in force, and the stage is compared only in OnEnable
  // or when a caller asks.
  if (keyLocalize.empty()) return;
  openStage = OpenStage(keyLocalize);
  GameRoot::Instance().UserData.StageIdx.OnChange(this, [this](int stage) { CheckEnable(stage); });
  CheckEnable(GameRoot::CurStageIdx());
}

void ContentsOpenComponent::OnEnable() {
  CheckEnable(GameRoot::CurStageIdx());
  RefreshText();
}

void ContentsOpenComponent::RefreshText() const {
  if (!contentsOpenText) return;
  const std::string& key = contentsOpenTextFormatKey;
  contentsOpenText->SetText(
      FormatText(Quv::LocalizeExtension::HasString(key) ? Localized(key) : key, openStage));
}

void ContentsOpenComponent::CheckEnable(int idx) const {
  // With openStage 5, stage 4 gives false and stage 5 gives true; reverse swaps the two.
  const bool shown = IsShownAt(idx);
  for (const Ref<Node>& node : lockUnActiveObjs) node->SetActive(shown);
  if (!ani) return SetActive(shown);
  ani->SetTrigger(shown ? "Normal" : "Disabled");
  if (const auto button = GetNode().Get<Button>()) button->SetInteractable(shown);
}

bool ContentsOpenComponent::CheckEnable() const {
  return IsShownAt(GameRoot::CurStageIdx());
}

}  // namespace cellworks
