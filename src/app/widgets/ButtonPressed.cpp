/*
 * Measures how long a pointer is held and repeats the action at each interval, while a release
 * before the first repeat counts as a tap.
 */
#include "app/widgets/ButtonPressed.h"

#include "engine/core/Time.h"
#include "engine/templates/Fields.h"

namespace cellworks {

CELLWORKS_COMPONENT(ButtonPressed);

void ButtonPressed::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, click_interval);
}

void ButtonPressed::OnCancel() {
  pressed = false;
  deltaTime = 0;
  pressedCnt = 0;
}

void ButtonPressed::OnPointerUp(const PointerEvent& /*event*/) {
  // Read first, because `OnCancel` resets both fields.
  const bool tapped = pressed && pressedCnt == 0;
  OnCancel();
  if (tapped) Run(OnPressed);
}

void ButtonPressed::OnUpdate() {
  if (pressed && deltaTime > click_interval) {
    deltaTime = 0;
    ++pressedCnt;
    Run(OnPressed);
  }
  if (pressed) deltaTime += Time::Delta();
}

}  // namespace cellworks
