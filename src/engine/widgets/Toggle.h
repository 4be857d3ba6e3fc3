#pragma once

#include <vector>

#include "engine/core/Signal.h"
#include "engine/widgets/Pressable.h"

namespace cellworks {

// Makes the toggles below it exclusive: one is on, and a tap cannot turn it off.
class ToggleGroup : public Component {};

// An on-off control. The nodes `on` and `off`, where it has them, are shown by its state.
class Toggle : public Pressable {
 public:
  // Within a group, the toggle that goes off reports before the one that comes on.
  Signal<bool> Changed;

  bool IsOn() const { return isOn_; }
  void SetOn(bool on) { Set(on, true); }
  void SetOnSilently(bool on) { Set(on, false); }

  void Bind(Fields& fields) override;
  void OnClick() override;

 private:
  void Set(bool on, bool report);
  void ShowState() const;

  bool isOn_ = false;
  Ref<Node> on_;
  Ref<Node> off_;
};

}  // namespace cellworks
