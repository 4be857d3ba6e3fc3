/*
 * Drives scenes, templates, tasks and animations frame by frame and compares the outcome with
 * expected values. Callbacks, tasks and components add short marks to trace, a string the fixture
 * keeps, so one comparison checks both which events came and in what order. Step advances the game
 * by frames of 0.1 seconds, and the durations here are chosen against that. The three suite names
 * are aliases of one fixture.
 */
#include <gmock/gmock.h>

#include "engine/EngineFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/core/Time.h"

namespace cellworks {
namespace {

using SceneTest = EngineFixture;
using TemplateTest = EngineFixture;
using AnimationTest = EngineFixture;

// The callbacks write through trace unchecked, so it must be set before the node first becomes
// active.
struct Recorder : Component {
  std::string* trace = nullptr;

  void OnCreate() override { *trace += "create "; }
  void OnEnable() override { *trace += "enable "; }
  void OnStart() override { *trace += "start "; }
  void OnUpdate() override { *trace += "update "; }
  void OnDisable() override { *trace += "disable "; }
  void OnDestroy() override { *trace += "destroy "; }
};

Task Append(std::string& trace, std::string word, float seconds) {
  co_await Seconds(seconds);
  trace += word;
}

// needed is first read after both waits, 0.4 seconds in, so a null node still lets a and b through
// and fails before the exclamation mark.
Task Both(std::string& trace, Ref<Node> needed) {
  co_await Append(trace, "a", 0.2f);
  co_await Append(trace, "b", 0.2f);
  trace += needed->name;
  trace += "!";
}

TEST_F(SceneTest, ComponentsLiveFromFirstActivationToTheEndOfTheFrame) {
  Node& parent = Build(R"(<Node active="false"><Node name="Child"/></Node>)");
  const Ref<Recorder> recorder = parent.Find("Child")->Add<Recorder>();
  recorder->trace = &trace;
  Step();
  EXPECT_EQ(trace, "");
  parent.SetActive(true);
  Step();
  // Destroy takes effect at the end of the next frame: the component still gets its second update
  // in the following Step, and the Ref turns false only after it.
  parent.Destroy();
  EXPECT_TRUE(recorder);
  Step();
  EXPECT_FALSE(recorder);
  EXPECT_EQ(trace, "create enable start update update disable destroy ");
}

TEST_F(SceneTest, AnchorsFollowTheScreenAndMirrorsCompose) {
  Node& page = Build(R"(
    <Node anchor="fill" margin="10 20 30 40">
      <Node name="Corner" anchor="top right" pos="-5 -5" size="100 50" scale="-2 1">
        <Node name="Tip" anchor="left" pos="10 0"/>
      </Node>
    </Node>)");
  // The screen becomes a canvas of 720 by 1680 centred on zero. Margins read left, top, right,
  // bottom with y upwards, so the left edge is -360 + 10 = -350 and the top 840 - 20 = 820.
  Scene::Instance().FitTo({900, 2100});
  EXPECT_EQ(page.WorldBounds(), (Rect{{-350, -800}, {330, 820}}));
  const Ref<Node> tip = page.Find("Tip");
  // An anchor is the node's pivot too. Corner's lies at (330 - 5, 820 - 5) = (325, 815); Tip is
  // (-100 + 10, -25) from it, which the mirrored scale turns into (180, -25).
  EXPECT_EQ(tip->WorldPosition(), (Vec2{505, 790}));
  tip->SetParent(page, Node::Keep::WorldPlacement);
  EXPECT_EQ(tip->WorldPosition(), (Vec2{505, 790}));
  EXPECT_EQ(tip->scale, (Vec2{-2, 1}));
}

TEST_F(SceneTest, TasksNestAndAMissingObjectEndsOnlyTheTask) {
  StartTask(Scene::Root(), Both(trace, nullptr));
  Step(3);
  EXPECT_EQ(trace, "a");
  Step();
  EXPECT_EQ(trace, "ab");
  EXPECT_EQ(errors, 1);
}

TEST_F(SceneTest, EverythingInFlightEndsWithItsOwner) {
  Node& owner = Build("<Node/>");
  StartTask(owner, Both(trace, owner));
  Sequence(owner).Append(Fade(owner, 0, 0.4f)).AppendCallback([this] { trace += "sequence"; });
  // The listener hangs on the root, which lives on, so its silence shows that the tween ends with
  // the node it moves.
  MoveLocal(owner, {9, 9}, 0.4f).OnComplete(Scene::Root(), [this] { trace += "tween"; });
  Step(2);
  owner.Destroy();
  // The outer load completes in the owner's last frame, so the inner one is requested while the
  // owner still exists and falls due after it is gone.
  LoadTemplate(Scene::Root(), "Test0",
               [&](Template) { LoadTemplate(owner, "Test0", [this](Template) { trace += "load"; }); });
  Step(10);
  EXPECT_EQ(trace, "a");
  EXPECT_EQ(errors, 0);
}

TEST_F(TemplateTest, LoadsCompleteInALaterFrameInRequestOrder) {
  Build("<Node/>");
  const auto load = [this](char mark) {
    LoadTemplate(Scene::Root(), "Test0", [=, this](Template) { trace += mark; });
  };
  // c is requested from inside a completed load, so it waits one frame more than a and b.
  LoadTemplate(Scene::Root(), "Test0", [&](Template) { load('c'); });
  load('a');
  load('b');
  EXPECT_EQ(trace, "");
  Step();
  EXPECT_EQ(trace, "ab");
  Step();
  EXPECT_EQ(trace, "abc");
}

TEST_F(TemplateTest, StylesAndIncludesTakeParametersOverridesAndContent) {
  TemplateLibrary::Instance().Define("Styles/Test", R"(<Styles>
    <Style tag="Box" name="plain" badge=""><Node size="10"><Node if="{badge}" name="{badge}"/>
      <Node name="Inside"><Content/></Node></Node></Style>
    <Style tag="Box" name="marked"><Box style="plain" badge="Dot"/></Style></Styles>)");
  TemplateLibrary::Instance().Define("Part", R"(<Template side="Left"><Node name="{side}Part"/></Template>)");
  const Node& root = Build(R"(<Node>
    <Box style="plain" name="A"/>
    <Box style="marked" name="B" size="20"><Include src="Part" side="Right"/></Box></Node>)");
  // A keeps the default badge, for which the if drops that child. B reaches plain through marked,
  // which passes Dot on.
  EXPECT_EQ(root.Find("A")->ChildCount(), 1);
  EXPECT_TRUE(root.Find("B/Dot"));
  EXPECT_TRUE(root.Find("B/Inside/RightPart"));
  EXPECT_EQ(root.Find("B")->Size(), (Vec2{20, 20}));
}

TEST_F(TemplateTest, MistakesNameFileAndLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"<Nod/>", "unknown component"},        {"<Node siz='1'/>", "unknown attribute"},
      {"<Node size='big'/>", "\"big\""},      {"<Slider/>", "\"fill\" is not bound"},
      {"<Image sprite='None'/>", "\"None\""}, {"<Node style='odd'/>", "unknown style"},
      {"<Include src='Gone'/>", "\"Gone\""},
  };
  for (const auto& mistake : cases) {
    EXPECT_THAT([&] { Build("<Node>\n" + mistake.first + "</Node>"); },
                testing::ThrowsMessage<FatalError>(
                    testing::AllOf(testing::HasSubstr(".xml:2:"), testing::HasSubstr(mistake.second))));
  }
}

TEST_F(AnimationTest, ASequenceReadsStartValuesLateAndLandsExactly) {
  Node& node = Build("<Node/>");
  Sequence(node)
      .Append(MoveLocal(node, {0.7f, 0}, 0.25f))
      .AppendCallback([&] { trace += node.LocalPosition().x == 0.7f ? "landed" : "missed"; })
      .Append(MoveLocal(node, {10.7f, 0}, 0.5f).SetEase(Ease::Linear))
      .Join(Fade(node, 0.3f, 0.1f));
  // After 0.5 seconds the second move is halfway: 0.7 + 10 / 2 = 5.7. Had it read its start when
  // it was built, it would run from 0 and stand at 5.35.
  Step(5);
  EXPECT_EQ(trace, "landed");
  EXPECT_NEAR(node.LocalPosition().x, 5.7f, 0.01f);
  EXPECT_EQ(node.alpha, 0.3f);
}

TEST_F(AnimationTest, AnEndlessTweenPlaysOnceInASequence) {
  Node& node = Build("<Node/>");
  Sequence(node).Append(RotateTo(node, 90, 0.2f).SetLoops(Tween::kForever)).AppendInterval(0.3f);
  Step(10);
  EXPECT_EQ(node.rotation, 90);
}

TEST_F(AnimationTest, TweensCanBeKilledCompletedAndFreedFromTheTimeScale) {
  Node& node = Build("<Node/>");
  Time::SetScale(3);
  Fade(node, 0, 1).SetId("fade").OnComplete(node, [this] { trace += "killed"; });
  const Tween turn = RotateTo(node, 90, 1).SetEase(Ease::Linear).SetRealTime();
  turn.OnComplete(node, [this] { trace += "completed"; });
  // In 0.2 real seconds the turn reaches 90 * 0.2 = 18. The fade follows the time scale and is 0.6
  // seconds into its one, so it is unfinished when killed.
  Step(2);
  EXPECT_NEAR(node.rotation, 18, 0.01f);
  Tweens::Kill("fade");
  turn.Complete();
  Step(20);
  EXPECT_EQ(trace, "completed");
  EXPECT_EQ(node.rotation, 90);
  EXPECT_GT(node.alpha, 0);
}

TEST_F(AnimationTest, AnAnimatorReportsItsStatesAndPutsBackWhatTheyChanged) {
  Node& node = Build(R"(<Node pos="5 0"><With type="Animator">
    <State name="Hop" next="Idle"><Track property="dx" keys="0:0 0.4:40" ease="Linear"/><Event time="0.15" name="up"/></State>
    <State name="Idle" loop="true" length="1"/></With></Node>)");
  Animator& animator = *node.Get<Animator>();
  animator.Entered.Connect(node, [this](const std::string& state) { trace += "+" + state; });
  animator.Exited.Connect(node, [this](const std::string& state) { trace += "-" + state; });
  animator.Event.Connect(node, [this](const std::string& event) { trace += "!" + event; });
  animator.SetTrigger("Hop");
  Step(2);
  EXPECT_NEAR(node.anchoredPosition.x, 25, 0.01f);
  // Idle loops during these three seconds but is reported as entered once, and the offset from Hop
  // is gone.
  Step(30);
  EXPECT_EQ(trace, "+Hop!up-Hop+Idle");
  EXPECT_EQ(node.anchoredPosition.x, 5);
}

}  // namespace
}  // namespace cellworks
