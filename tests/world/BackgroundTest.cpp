/*
 * Pins the background number of stages on both sides of each change of set.
 */
#include <gtest/gtest.h>

#include "world/map/InGameBg.h"

namespace cellworks {
namespace {

TEST(Background, ThreeTakeTurnsAndANewThreeFollowEveryTwentiethStage) {
  // The turn is not restarted by a new set: stage 21 shows 6, not 4.
  const std::pair<int, int> cases[]{{1, 1},  {2, 2},  {3, 3},  {4, 1},  {19, 1}, {20, 2},
                                    {21, 6}, {22, 4}, {40, 4}, {41, 8}, {60, 9}};
  for (const auto& [stage, background] : cases) {
    EXPECT_EQ(InGameBg::BackgroundOfStage(stage), background) << "stage " << stage;
  }
}

}  // namespace
}  // namespace cellworks
