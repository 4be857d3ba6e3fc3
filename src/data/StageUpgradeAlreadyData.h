#pragma once

#include "engine/core/BigInt.h"

namespace cellworks::Quv {

// One level of a room's curve.
struct StageUpgradeAlreadyData {
  int level = 0;
  int nextLevel = 0;
  BigInt ObjectValue;
  // Of going from `level` to `nextLevel`.
  BigInt UpgradePrice;
  // Seconds a cycle.
  float ProductionSpeed = 0;
};

}  // namespace cellworks::Quv
