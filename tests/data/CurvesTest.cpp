/*
 * Builds small room, stage and step tables, has the upgrade curves computed from them, and
 * compares the records with values worked out by hand. The sheets must be filled before
 * CalculateUpgradeTable runs, since the curves are computed from them; a second call replaces the
 * first result.
 */
#include <gmock/gmock.h>

#include "data/StageInfoExtension.h"
#include "data/StageUpgradeExtension.h"
#include "data/Tables.h"

namespace cellworks::Quv {
namespace {

using Upgrades = StageUpgradeExtension;

constexpr int kDoor = 31;
constexpr int kSaw = 32;
constexpr int kBus = 33;

class Curves : public testing::Test {
 protected:
  Curves() {
    auto& rooms = Tables::EditTable<RoomInfo>();
    rooms.Add({.idx = kDoor, .type = 1, .value = 100, .speed = 2, .upgrade_cost = 10});
    rooms.Add({.idx = kSaw, .type = 2, .value = 7, .speed = 4, .upgrade_cost = 3});
    rooms.Add({.idx = kBus, .type = 3, .value = 50, .speed = 8, .upgrade_cost = 20});
    for (const int stage : {1, 9}) {
      for (int layer = 0; layer < 3; ++layer) {
        Tables::EditTable<StageInfo>().Add({.idx = stage, .layer = layer, .object_idx = kDoor + layer});
      }
    }
    // For the room on layer 1 this means 50 percent of the time, 150 percent of the value and a
    // price percentage of 10^22: 4 seconds become 2, the value 7 becomes 10 and the price 3
    // becomes 3 * 10^20. The next row holds the figures for the other mode.
    Tables::EditTable<LayerAdd>().Add({1, 0, 1, 50, 150, *BigInt::Parse("10000000000000000000000")});
    Tables::EditTable<LayerAdd>().Add({1, 1, 1, 100, 1000, 100});
    // Level, family; per mille off the time, percent on the value and on the price of each curve; grade
    // bonus.
    auto& steps = Tables::EditTable<StageUpgrade>();
    steps.Add({7, 5, 0, 0, 0, 100, 100, 100, 100, 100, 100, 1});
    // A row covers the levels after the previous row of its family up to its own, and its grade
    // bonus applies at that last level only.
    steps.Add({3, 1, 500, 250, 0, 150, 115, 200, 200, 107, 110, 2});
    steps.Add({5, 1, 0, 0, 0, 110, 100, 100, 300, 100, 100, 3});
    Upgrades::CalculateUpgradeTable(1, false);
  }

  Tables tables_;
};

TEST_F(Curves, MatchValuesWorkedOutByHand) {
  const struct {
    int room;
    int level;
    int value;
    float seconds;
    const char* price;
  } cases[] = {
      {kDoor, 1, 100, 2, "10"},
      {kDoor, 3, 450, 0.5f, "40"},
      {kDoor, 4, 495, 0.5f, "120"},
      {kDoor, 5, 1633, 0.5f, "360"},
      {kSaw, 1, 10, 2, "300000000000000000000"},
      {kSaw, 2, 11, 1.5f, "321000000000000000000"},
      // With the grade bonus after the percentage this would be 24.
      {kSaw, 3, 25, 1.125f, "343470000000000000000"},
      {kBus, 3, 400, 8, "24"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "room " << c.room << " level " << c.level);
    const auto record = Upgrades::GetDataByRoom(c.room, c.level).value();
    EXPECT_EQ(record.nextLevel, c.level + 1);
    EXPECT_EQ(record.ObjectValue, c.value);
    EXPECT_EQ(record.UpgradePrice.ToString(), c.price);
    EXPECT_EQ(record.ProductionSpeed, c.seconds);
  }
  // Level 1 and the last level of each row in the family.
  EXPECT_THAT(Upgrades::GetGradeLevels(), testing::ElementsAre(1, 3, 5));
}

TEST_F(Curves, ALevelOutsideTheCurveGivesTheNearest) {
  EXPECT_EQ(Upgrades::GetPrisionDataByLevel(99).ObjectValue, 1633);
  EXPECT_EQ(Upgrades::GetTakeOverDataByLevel(0).ObjectValue, 50);
  // Only the level is brought into range; a layer without a room gives an empty result.
  EXPECT_FALSE(Upgrades::GetRoomDataByLevel(4, 1));
}

TEST_F(Curves, ARebuildTakesTheStagesFamilyAndTheModesLayers) {
  Upgrades::CalculateUpgradeTable(9, true);

  EXPECT_EQ(Upgrades::GetUpgradeTragetStage(), 5);
  EXPECT_EQ(Upgrades::GetMaxLevel(), 7);
  // In this mode the layer gives 1000 percent of the value 7, and the steps of family 5 leave it
  // at 70.
  EXPECT_EQ(Upgrades::GetRoomDataByLevel(1, 7)->ObjectValue, 70);
}

TEST_F(Curves, StageLookUpsStopAtTheEnds) {
  using namespace StageInfoExtension;
  // Layer 0 of three gives 2, so the count runs from the other end.
  EXPECT_EQ(GetDrawLayerByObjIdx(1, kDoor), 2);
  EXPECT_EQ(GetDrawLayerByObjIdx(1, 404), -1);
  EXPECT_EQ(FindNextRoomIdx(1, kDoor), kSaw);
  // The last room is its own successor, while a stage that does not exist gives 0.
  EXPECT_EQ(FindNextRoomIdx(1, kBus), kBus);
  EXPECT_EQ(FindNextRoomIdx(2, kDoor), 0);
  EXPECT_EQ(GetNextStageIdx(8), 9);
  // Stage 9 exists, but only the number directly after the given one counts.
  EXPECT_EQ(GetNextStageIdx(1), -1);
}

}  // namespace
}  // namespace cellworks::Quv
