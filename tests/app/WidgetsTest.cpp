/*
 * Checks three widgets by stepping frames: a button that acts on a tap or repeatedly while held, a
 * toast that is shown again before its first showing ends, and a pool that hands out inactive
 * nodes.
 */
#include "app/ObjectPool.h"
#include "app/widgets/ButtonPressed.h"
#include "app/widgets/ToastMessageSmallPopup.h"
#include "engine/EngineFixture.h"

namespace cellworks {
namespace {

using Widgets = EngineFixture;

TEST_F(Widgets, ATapActsOnReleaseAndAHoldAtEveryIntervalButNotOnRelease) {
  int acts = 0;
  Build(R"(<ButtonPressed size="100" click_interval="0.45"/>)").Get<ButtonPressed>()->OnPressed = [&] {
    ++acts;
  };
  // Each tuple holds the frames held, the acts while held and the acts after release. Five frames
  // are a tap, so the act comes on release; six already reach the first interval, and the release
  // then adds nothing.
  for (const auto& [frames, whileHeld, afterRelease] : {std::tuple(5, 0, 1), {6, 1, 1}, {16, 3, 3}}) {
    acts = 0;
    Input::Instance().Press({});
    Step(frames);
    EXPECT_EQ(acts, whileHeld) << frames;
    Input::Instance().Release({});
    Step(10);
    EXPECT_EQ(acts, afterRelease) << frames;
  }
}

TEST_F(Widgets, SmallToastsTakeTurnsAndAReusedOneForgetsItsLastShowing) {
  const auto toast = Build(R"(<ToastMessageSmallPopup showDuration="3"><Label name="Context"/>
                              </ToastMessageSmallPopup>)")
                         .Get<ToastMessageSmallPopup>();
  toast->Show("old", 0, false, [this](Node&) { trace += "old"; });
  Step(15);
  toast->Show("new", 1, true, [this](Node&) { trace += "new"; });
  Step(19);
  EXPECT_EQ(toast->GetNode().alpha, 0);
  Step(30);
  // The callback of the first showing is dropped when the second takes over, so the trace stays
  // empty until the new one ends.
  EXPECT_EQ(trace, "");
  Step();
  EXPECT_EQ(trace, "new");
}

TEST_F(Widgets, APoolReusesWhatIsInactiveGrowsOnDemandAndClearsWhatIsInUse) {
  TemplateLibrary::Instance().Define("Copy", "<Node/>");
  Node& parent = Build("<Node/>");
  ObjectPool pool;
  pool.Init(TemplateLibrary::Instance().Get("Copy"), parent, 1);
  Node& first = pool.getPooledObject();
  // The pool tells what is in use by the active flag alone, so a caller must activate a node
  // before asking for the next, or it may get the same one again.
  first.SetActive(true);
  pool.getPooledObject().SetActive(true);
  first.SetActive(false);
  EXPECT_EQ(&pool.getPooledObject(), &first);
  EXPECT_EQ(parent.ChildCount(), 2);

  pool.Clear();
  // Taken before the frame in which the cleared nodes go, so the check shows that Clear does not
  // take new nodes with it.
  const Ref<Node> fresh = pool.getPooledObject();
  Step();
  EXPECT_TRUE(fresh);
  EXPECT_EQ(parent.ChildCount(), 1);
}

}  // namespace
}  // namespace cellworks
