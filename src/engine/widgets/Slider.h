#pragma once

#include "engine/scene/Component.h"

namespace cellworks {

// A bar that shows a value from 0 to 1. Its node `fill` spans that share of its parent's width.
class Slider : public Component {
 public:
  float Value() const { return value_; }
  // Clamped; NaN is 0.
  void SetValue(float value);

  void Bind(Fields& fields) override;

 private:
  Ref<Node> fill_;
  float value_ = 0;
};

}  // namespace cellworks
