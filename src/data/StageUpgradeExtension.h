#pragma once

#include <map>
#include <optional>
#include <vector>

#include "data/StageUpgradeAlreadyData.h"
#include "engine/core/Object.h"

namespace cellworks::Quv {

// The level curves of the stage being played, computed once for each stage build. `Tables` owns the instance.
// A level outside the curve, as in a save made with longer curves, gives the nearest level's record.
class StageUpgradeExtension : public Service<StageUpgradeExtension> {
 public:
  // For the mode being played.
  static void CalculateUpgradeTable(int stage_idx);
  static void CalculateUpgradeTable(int stage_idx, bool isEventMode);

  // None when the layer has no curve.
  static std::optional<StageUpgradeAlreadyData> GetRoomDataByLevel(int layer, int level);
  static StageUpgradeAlreadyData GetPrisionDataByLevel(int level);
  static StageUpgradeAlreadyData GetTakeOverDataByLevel(int level);
  // From whichever of the three curves the room reads; none for a room that is not on the stage.
  static std::optional<StageUpgradeAlreadyData> GetDataByRoom(int roomIdx, int level);

  // 1, then the level of each step.
  static const std::vector<int>& GetGradeLevels() { return Instance().GradeLevels; }
  // -2 when the stage has no steps.
  static int GetMaxLevel() { return Instance().MaxLevel; }
  // The `start_stage` of the family in use.
  static int GetUpgradeTragetStage() { return Instance().family_; }

 private:
  using Curve = std::vector<StageUpgradeAlreadyData>;

  int MaxLevel = 0;
  std::vector<int> GradeLevels{1};
  std::map<int, Curve> cachedRoomUpgradeDatas;
  Curve cachedPrisionUpgradeDatas;
  Curve cachedTakeOverUpgradeDatas;
  int stage_ = 0;
  int family_ = 0;
};

}  // namespace cellworks::Quv
