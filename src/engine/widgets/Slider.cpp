/*
 * Shows a value by moving the right anchor of the fill node, which is hidden altogether at zero.
 */
#include "engine/widgets/Slider.h"

#include "engine/templates/Fields.h"

namespace cellworks {

CELLWORKS_COMPONENT(Slider);

void Slider::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, fill_, value_);
  SetValue(value_);
}

void Slider::SetValue(float value) {
  value_ = Clamp01(value);
  fill_->anchorMin.x = 0;
  fill_->anchorMax.x = value_;
  fill_->SetActive(value_ > 0);
}

}  // namespace cellworks
