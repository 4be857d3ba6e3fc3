/*
 * Keeps an on-off state, the nodes that show it and, within a group, the other toggles in step.
 */
#include "engine/widgets/Toggle.h"

#include "engine/templates/Fields.h"

namespace cellworks {

CELLWORKS_COMPONENT(Toggle);
CELLWORKS_COMPONENT(ToggleGroup);

void Toggle::Bind(Fields& fields) {
  CELLWORKS_BIND_OPTIONAL(fields, isOn_, on_, off_);
  Pressable::Bind(fields);
  ShowState();
}

void Toggle::OnClick() {
  // In a group a tap asks for on whatever the state, so tapping the current toggle changes
  // nothing.
  if (IsInteractable()) SetOn(!isOn_ || GetNode().GetInParents<ToggleGroup>());
}

void Toggle::Set(bool on, bool report) {
  if (std::exchange(isOn_, on) == on) return;
  ShowState();
  if (const auto group = GetNode().GetInParents<ToggleGroup>(); group && on) {
    for (const auto& other : group->GetNode().GetAllInChildren<Toggle>()) {
      // Toggles of a group nested inside this one belong to that group and are left alone.
      if (other != this && other->GetNode().GetInParents<ToggleGroup>() == group) other->Set(false, report);
    }
  }
  if (report) Changed.Emit(on);
}

void Toggle::ShowState() const {
  if (on_) on_->SetActive(isOn_);
  if (off_) off_->SetActive(!isOn_);
}

}  // namespace cellworks
