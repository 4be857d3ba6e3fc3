#pragma once

#include "engine/core/Math.h"

namespace cellworks {

// The colours in which the cards of one grade are drawn.
struct GradeColors {
  Color ground;
  Color frame;
  // Behind the portrait.
  Color backdrop;

  static GradeColors Of(int grade);
  static GradeColors OfCard(int cardIdx);
};

}  // namespace cellworks
