#pragma once

// Stages are grouped into worlds of ten. Stages, worlds and the nodes of a world all count from 1.
namespace cellworks::worlds {

inline constexpr int kStagesPerWorld = 10;

constexpr int WorldOf(int stage) {
  return (stage - 1) / kStagesPerWorld + 1;
}

constexpr int NodeOf(int stage) {
  return (stage - 1) % kStagesPerWorld + 1;
}

constexpr int StageAt(int world, int node) {
  return (world - 1) * kStagesPerWorld + node;
}

// Entering this stage completes the world before it.
constexpr bool OpensNewWorld(int stage) {
  return stage > 1 && NodeOf(stage) == 1;
}

}  // namespace cellworks::worlds
