/*
 * Checks the animator's frame timing, its end reports and its random variant against a small atlas
 * written to a temporary folder. Watch turns the frame widths into a string of digits, so an
 * expected string reads as a timeline with one digit for each update.
 */
#include <algorithm>

#include "app/animation/SpriteAnimatorComponent.h"
#include "driver/TempFolder.h"
#include "engine/EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/widgets/Image.h"
#include "platform/Files.h"

namespace cellworks {
namespace {

using SpriteAnimation::SpriteAnimatorComponent;

// Each frame is told by its width.
std::string WriteAtlas(const TempFolder& folder) {
  std::string index = "header\n";
  int width = 0;
  // Idle_1 gets widths 1 to 3 and Idle_2 gets 4 to 6. The jump from 02 to 04 is the gap at which
  // Idle_2 has to end.
  for (const char* frame : {"Idle_1_01", "Idle_1_02", "Idle_1_03", "Idle_2_01", "Idle_2_02", "Idle_2_04"}) {
    index += fmt::format("Cat_{}\tCat\tCat.page\t5\t5\t0\t0\t2\t2\t1\t1\t0\t0\t1\t1\t{}\t1\t0\t0\t0\t0\n",
                         frame, ++width);
  }
  platform::ReplaceFile(folder.File("index.tsv"), index);
  return folder.Path();
}

class SpriteAnimator : public EngineFixture {
 protected:
  void BuildIdles() {
    animator.InitAtlas("Cat");
    animator.InitAnimation("Cat", "Idle_1");
    animator.InitAnimation("Cat", "Idle_2");
    // The tests play after this, so the animations must keep their frames without the atlas.
    animator.DeleteAtlas();
  }

  // The frame on show after each update; two updates make a frame time.
  std::string Watch(int updates) {
    std::string frames;
    for (int i = 0; i < updates; ++i) {
      engine.Step(0.03f);
      frames += std::to_string(static_cast<int>(animator.GetNode().Size().x));
    }
    return frames;
  }

  TempFolder folder;
  // Members are built in the order declared: the index has to be written before the library opens
  // the folder.
  SpriteLibrary sprites{WriteAtlas(folder)};
  SpriteAnimatorComponent& animator =
      *Build(R"(<Image><With type="SpriteAnimatorComponent"/></Image>)").Get<SpriteAnimatorComponent>();
};

TEST_F(SpriteAnimator, DropsExcessTimeAndHoldsTheFirstFrameOneUpdateLongerAtAWrap) {
  BuildIdles();
  animator.SetAnimation("Cat_", "Idle_1", true);
  // Nothing shows for two updates, then each frame for two, but frame 1 for three after the wrap:
  // 111 22 33 makes a loop of 7.
  EXPECT_EQ(Watch(13), "0011223311122");

  animator.SetAnimation("Cat_Idle_1", false);
  EXPECT_EQ(Watch(4), "3311") << "asking again neither restarts it nor ends the loop";

  animator.SetFreeze(true);
  EXPECT_EQ(Watch(4), "2222");
}

TEST_F(SpriteAnimator, EndsAtAGapAndReportsThatUntilAnotherFollowsWithoutAPause) {
  BuildIdles();
  int reports = 0;
  animator.Complete = [&](SpriteAnimatorComponent& self) {
    if (++reports == 3) self.SetAnimation("Cat_Idle_1", true);
  };
  animator.SetAnimation("Cat_Idle_2", false);
  // Width 6 lies beyond the gap and never appears. Width 5 stays until the third report starts
  // Idle_1, whose first frame follows with no 0 in between.
  EXPECT_EQ(Watch(11), "00445555551");
  EXPECT_EQ(reports, 3);
}

TEST_F(SpriteAnimator, OnlyACardPlaysItsVariantAboutOnceInTwentyLoops) {
  constexpr int kUpdatesPerLoop = 7;
  constexpr int kUpdatesPerFrame = 2;
  Random::Seed(1);
  BuildIdles();
  animator.SetAnimation("Cat_Idle_1", true);
  EXPECT_EQ(std::ranges::count(Watch(200 * kUpdatesPerLoop), '4'), 0);

  animator.PlayCard("Cat");
  // Only Idle_2 has width 4. One play in twenty makes about 100 in 2000 loops, each on show for
  // two updates, hence the division.
  const auto shown = std::ranges::count(Watch(2000 * kUpdatesPerLoop), '4');
  EXPECT_NEAR(static_cast<double>(shown) / kUpdatesPerFrame, 100, 30);
}

}  // namespace
}  // namespace cellworks
