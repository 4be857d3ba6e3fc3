#pragma once

#include <map>
#include <span>
#include <vector>

#include "data/Config.h"
#include "engine/core/Object.h"

namespace cellworks {

namespace Quv {
struct StageUpgradeAlreadyData;
}

// Keeps each room's ordered list of buffs, answers every question about buffs, and counts the income boost
// down. The lists are a cache: whoever changes one of their inputs refreshes the list, and then the room on
// screen.
class BuffManager : public Object {
 public:
  using Level = Quv::StageUpgradeAlreadyData;

  // Rebuilds every list from the current mode's stage data.
  void Init();
  // After a seat of the room has changed.
  void RefreshManager(int roomIdx);
  // Does nothing for a room outside the current mode's stage.
  void CalculateBuffData(int roomIdx);
  void RefreshAllBuffs();

  // These truncate at every step, in list order, and keep the cycle time at the room's minimum or above.
  Level GetBuffValue(int roomIdx, Level level) const;
  // With the stage-clear buffs and the boost only.
  static Level GetBuffValueExceptCard(int roomIdx, Level level);
  static Level GetRouletteBuffData(int roomIdx, Level level);
  static Level ApplyBuffs(int roomIdx, std::span<const Config::buffInfo> buffs, Level level);

  // A card's bonus at the level at which the player owns it, or at level 1.
  static Config::buffInfo GetEquipCardBuff(int cardIdx);
  static Config::buffInfo GetEquipCardSpecialBuff(int roomIdx, int cardIdx);
  // `order` is the tier, 0 or 1.
  static Config::buffInfo GetEquipCardSetBuff(int roomIdx, std::span<const int> cardList, int order);
  // A `cardLv` below 1 stands for the owned level.
  static Config::buffInfo GetCardBuff(int cardIdx, int cardLv);
  static Config::buffInfo GetStageClearBuff();
  static Config::buffInfo GetStageClearPriceBuff();
  static Config::buffInfo GetBoostBuff();
  static Config::buffInfo GetAbilityBuffForRoom(int roomIdx);
  // By ability code; an ability that the player lacks gives its neutral value.
  static Config::buffInfo GetAbilityBuffValue(int type_idx);

  void Update();
  // Has the next frame write the boost's count-down.
  void UpdateImmediately() { deltaTime += 1; }
  static void RefreshBoostRemainTime();

 private:
  std::map<int, std::vector<Config::buffInfo>> buffs;
  std::map<int, std::vector<int>> managers;
  float deltaTime = 0;
};

}  // namespace cellworks
