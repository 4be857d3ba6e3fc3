#pragma once

#include "engine/core/Time.h"

namespace cellworks {

// For what acts once a second; call it every frame with the same `elapsed`. The frame that acts does not
// count, and the fraction above the second carries over.
inline bool SecondHasPassed(float& elapsed) {
  const bool due = elapsed >= 1;
  elapsed += due ? -1 : Time::Delta();
  return due;
}

}  // namespace cellworks
