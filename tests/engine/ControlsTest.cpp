#include <functional>

#include "engine/EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Pager.h"
#include "engine/widgets/Toggle.h"

namespace cellworks {
namespace {

class ControlsTest : public EngineFixture {
 protected:
  Node& BuildTraced(std::string_view xml) {
    Node& root = Build(xml);
    for (const auto& button : root.GetAllInChildren<Button>()) {
      button->Clicked.Connect(root, [this, button] { trace += button->GetNode().name; });
    }
    Step();
    return root;
  }

  // Once the moment of a guard has passed, a tap at `point` reaches `reached`.
  void ExpectReachedAfterTheMoment(Vec2 point, const std::string& reached) {
    Step(10);
    Tap(point);
    EXPECT_EQ(trace, reached);
  }
};

TEST_F(ControlsTest, ATapGoesToTheTopmostControlAsDrawn) {
  Node& root = BuildTraced(R"(<Node>
    <Button name="Lifted" size="100" layer="Popup"/>
    <Button name="Wide" size="600 100"/>
    <Node scale="-1 1"><Button name="Mirrored" pos="200 0" size="100"/></Node>
    <Node pos="200 0" size="100" blocksInput="true"/></Node>)");
  for (const float x : {0.0f, -100.0f, -200.0f, 200.0f}) Tap({x, 0});
  EXPECT_EQ(trace, "LiftedWideMirrored");
  EXPECT_FALSE(Input::Selected());

  trace.clear();
  Drag({0, 0}, {100, 0});
  root.Find("Lifted")->Get<Button>()->SetInteractable(false);
  Tap({0, 0});
  EXPECT_EQ(trace, "");
}

TEST_F(ControlsTest, AScrollViewClipsCancelsThePressAndSpringsBack) {
  Node& root = BuildTraced(R"(<ScrollView size="200 200"><Column name="content" anchor="top wide" fit="true">
    <Button name="A" size="200 150"/><Button name="B" size="200 150"/><Button name="C" size="200 150"/>
    </Column></ScrollView>)");
  ScrollView& view = *root.Get<ScrollView>();
  Tap({0, -150});
  Drag({0, 50}, {0, -40});
  EXPECT_EQ(trace, "");
  EXPECT_GT(view.NormalizedPosition(), 1);
  Step(20);
  EXPECT_EQ(view.NormalizedPosition(), 1);

  view.SetNormalizedPosition(view.PositionOf(*root.Find("B")));
  Tap({0, 99});
  EXPECT_EQ(trace, "B");
}

TEST_F(ControlsTest, WhileAGuardHoldsWhatIsBelowItTakesNoPressButStillScrolls) {
  Node& root = BuildTraced(R"(<Node>
    <Button name="Over" pos="300 0" size="100" layer="Popup" order="100"/>
    <ScrollView size="200 200"><Column name="content" anchor="top wide" fit="true">
    <Button name="A" size="200 150"/><Button name="B" size="200 150"/></Column></ScrollView></Node>)");
  ScrollView& view = *root.Find("ScrollView")->Get<ScrollView>();
  Input::Instance().GuardBelow({SortingLayer::Popup, 100}, Time::RealNow() + 1);
  EXPECT_TRUE(Input::IsGuarded({0, 50}));
  EXPECT_FALSE(Input::IsGuarded({300, 0}));
  Tap({0, 50});
  EXPECT_FALSE(Input::Selected());
  Tap({300, 0});
  Drag({0, 50}, {0, -40});
  EXPECT_EQ(trace, "Over");
  EXPECT_GT(view.NormalizedPosition(), 1);

  Step(20);
  EXPECT_FALSE(Input::IsGuarded({0, 50}));
  Tap({0, 50});
  EXPECT_EQ(trace, "OverA");
}

TEST_F(ControlsTest, WhatIsShownTakesNoPressForAMomentAndAPressHeldThereActsOnceItEnds) {
  Node& root = BuildTraced(R"(<Node>
    <Button name="Stays" pos="300 0" size="100"/><Button name="Shown" size="100" active="false"/></Node>)");
  Input::Instance().GuardShown(1);
  root.Find("Shown")->SetActive(true);
  // Hidden and shown again within a frame, it never left the screen.
  Node& stays = *root.Find("Stays");
  stays.SetActive(false);
  stays.SetActive(true);
  Step();
  Tap({0, 0});
  Tap({300, 0});
  EXPECT_EQ(trace, "Stays");
  EXPECT_TRUE(Input::IsGuarded({0, 0}));

  Input::Instance().Press({0, 0});
  Step();
  EXPECT_FALSE(Input::WasPressed() || Input::Selected());
  Step(5);
  EXPECT_EQ(Input::Selected(), root.Find("Shown"));
  Input::Instance().Release({0, 0});
  Step();
  EXPECT_EQ(trace, "StaysShown");
}

// A point where another control stood a moment ago takes no press, whether a list moved that one under it
// or refilled it with another thing; one that stays as it is, with what it holds, takes every tap.
TEST_F(ControlsTest, WhereAnotherControlHasJustStoodAPressReachesNothingForAMoment) {
  Node& root = BuildTraced(R"(<Column size="100 300">
    <Button name="A" size="100"/><Button name="B" size="100"/><Button name="C" size="100"/></Column>)");
  Input::Instance().GuardShown(1);
  Node& a = *root.Find("A");
  Node& b = *root.Find("B");
  a.Get<Button>()->Clicked.Connect(root, [&a] { a.SetActive(false); });
  Step(10);
  const Vec2 top = a.WorldPosition();
  Tap(top);
  ASSERT_EQ(Input::HitTest(top), &b);
  Tap(top);
  EXPECT_EQ(trace, "A");
  EXPECT_TRUE(Input::IsGuarded(top));
  Step(10);
  Tap(top);
  Tap(top);
  EXPECT_EQ(trace, "ABB");

  b.SetContent(7);
  Step(10);
  b.SetContent(7);
  Tap(top);
  b.SetContent(8);
  Tap(top);
  EXPECT_EQ(trace, "ABBB");
}

// A tap aims at what its point showed a moment before, also after a while without a press or a move, in
// which only some frames are kept.
TEST_F(ControlsTest, WhereAControlLeftLateInTheMomentAPressStillReachesNothing) {
  Node& root =
      BuildTraced(R"(<Node><Button name="Under" size="100"/><Button name="Over" size="100"/></Node>)");
  Input::Instance().GuardShown(1);
  Node& over = *root.Find("Over");
  for (int after = 1; after <= 8; ++after) {
    SCOPED_TRACE(after);
    over.SetActive(true);
    Step(20);
    over.SetActive(false);
    Step(after);
    Tap({0, 0});
    EXPECT_EQ(trace, "");
  }
  ExpectReachedAfterTheMoment({0, 0}, "Under");
}

// A control made where one that is gone stood is another control, though it may be made at the same address.
TEST_F(ControlsTest, AControlMadeWhereAGoneOneStoodTakesNoPressForAMoment) {
  Node& root = BuildTraced(R"(<Node><Button name="Gone" size="100"/></Node>)");
  Input::Instance().GuardShown(1);
  Step(10);
  Node* const gone = root.Find("Gone").Get();
  gone->Destroy();
  Step();
  Node& made = root.AddChild("Made");
  made.SetSize({100, 100});
  made.Add<Button>().Clicked.Connect(root, [this] { trace += "Made"; });
  SCOPED_TRACE(&made == gone ? "at the same address" : "at another address");
  Tap({0, 0});
  EXPECT_EQ(trace, "");
  ExpectReachedAfterTheMoment({0, 0}, "Made");
}

// A control that comes where nothing took taps, made there, grown from nothing, brought from afar or slid
// there by a list, or that a page or a list bares as it goes, takes no press there for a moment; one that
// pulses, sways or flies, drawn around the point in every frame, takes every tap, also near its edge.
TEST_F(ControlsTest, AControlThatComesWhereNothingStoodTakesNoPressForAMoment) {
  struct Case {
    const char* name;
    // The button as it stood before, or none where it is made at the tap's frame.
    const char* before;
    // Once a frame; the last call comes just before the tap.
    std::function<void(Node& button, int frame)> move;
    Vec2 at;
    bool guarded;
  };
  constexpr int kFrames = 20;
  const std::vector<Case> cases{
      {"made there", nullptr, {}, {0, 0}, true},
      {"brought from afar",
       R"(<Button name="B" pos="1000 0" size="100"/>)",
       [](Node& button, int frame) {
         button.SetLocalPosition({frame == kFrames ? 0.0f : 1000.0f, 0});
       },
       {0, 0},
       true},
      {"grown from nothing",
       R"(<Button name="B" size="100" scale="0"/>)",
       [](Node& button, int frame) { button.SetScale(frame == kFrames ? 1 : 0); },
       {0, 0},
       true},
      {"slid there by a list",
       R"(<Button name="B" pos="-60 0" size="100"/>)",
       [](Node& button, int frame) {
         button.SetLocalPosition({frame == kFrames ? 0.0f : -60.0f, 0});
       },
       {20, 0},
       true},
      {"bared by a list that goes",
       R"(<Node><Button name="B" size="100"/><ScrollView name="Page" size="400"><Node name="content" size="400"/>
       </ScrollView></Node>)",
       [](Node& root, int frame) { root.Find("Page")->SetActive(frame != kFrames); },
       {0, 0},
       true},
      {"bared by a page that lifts",
       R"(<Node><Button name="B" size="100"/><Node name="Page" size="400" blocksInput="true"/></Node>)",
       [](Node& root, int frame) { root.Find("Page")->SetActive(frame != kFrames); },
       {0, 0},
       true},
      {"pulsing",
       R"(<Button name="B" size="100"/>)",
       [](Node& button, int frame) { button.SetScale(frame % 2 == 0 ? 1.1f : 1); },
       {53, 0},
       false},
      {"swaying",
       R"(<Button name="B" size="100"/>)",
       [](Node& button, int frame) {
         button.SetLocalPosition({0, frame % 2 == 0 ? 8.0f : -8.0f});
       },
       {0, 45},
       false},
      {"flying",
       R"(<Button name="B" size="100"/>)",
       [](Node& button, int frame) {
         button.SetLocalPosition({4.0f * static_cast<float>(frame - kFrames), 0});
       },
       {0, 0},
       false},
  };
  Input::Instance().GuardShown(1);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Scene::Instance().Clear();
    trace.clear();
    Node* button = test.before ? &BuildTraced(test.before) : nullptr;
    for (int frame = 0; frame <= kFrames; ++frame) {
      if (!button && frame == kFrames) {
        button = &BuildTraced(R"(<Button name="B" size="100"/>)");
      } else if (button && test.move) {
        test.move(*button, frame);
      }
      if (frame < kFrames) Step();
    }
    Input::Instance().Press(test.at);
    Input::Instance().Release(test.at);
    Step();
    EXPECT_EQ(trace, test.guarded ? "" : "B");
    if (!test.guarded) continue;
    Step(12);
    Input::Instance().Press(test.at);
    Input::Instance().Release(test.at);
    Step();
    EXPECT_EQ(trace, "B");
  }
}

// A control that comes to tell of another action, by a part of it that shows or hides, a label that turns
// from a figure to a word or to another word, a grey look that lifts or taps that it begins to take, takes no
// press for a moment; one whose figures change, whose part flickers within a frame, or whose look its own tap
// changed, as a pick that shows its count, takes every tap.
TEST_F(ControlsTest, AControlThatTurnsToAnotherActionTakesNoPressForAMoment) {
  struct Case {
    const char* name;
    // How the button stands at first, and then what changes.
    std::function<void(Node& button)> before;
    std::function<void(Node& button)> change;
    bool guarded;
    // The change comes from a tap on the button, and a second tap is tried at once, after `then`.
    bool byItsTap = false;
    std::function<void(Node& button)> then;
  };
  const auto text = [](const char* text) {
    return [text](Node& button) { button.Find("Text")->Get<Label>()->SetText(text); };
  };
  const auto show = [](const char* part, bool shown) {
    return [part, shown](Node& button) { button.Find(part)->SetActive(shown); };
  };
  const auto grey = [](bool grey) {
    return [grey](Node& button) { button.Get<Button>()->SetLooksDisabled(grey); };
  };
  const auto takesTaps = [](bool takes) {
    return [takes](Node& button) { button.Get<Button>()->SetInteractable(takes); };
  };
  const std::vector<Case> cases{
      {"a part shown", {}, show("Claim", true), true},
      {"a part hidden", {}, show("Running", false), true},
      {"a part hidden and shown again in a frame",
       {},
       [](Node& button) {
         button.Find("Running")->SetActive(false);
         button.Find("Running")->SetActive(true);
       },
       false},
      {"a figure turned to a word", {}, text("Claim"), true},
      {"a word turned to another", text("Buy"), text("MAX"), true},
      {"a figure changed", {}, text("<#FFF164>5</color>/5"), false},
      {"a grey look lifted", grey(true), grey(false), true},
      {"it began to take taps", takesTaps(false), takesTaps(true), true},
      {"a control within it shown", {}, show("Cross", true), false},
      {"its own tap showed a part", {}, show("Claim", true), false, true},
      {"its own tap greyed it, and it came back", {}, takesTaps(false), false, true, takesTaps(true)},
      {"its own tap greyed it, and it came back with another word",
       {},
       takesTaps(false),
       true,
       true,
       [](Node& button) {
         button.Get<Button>()->SetInteractable(true);
         button.Find("Text")->Get<Label>()->SetText("MAX");
       }},
  };
  Input::Instance().GuardShown(1);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Scene::Instance().Clear();
    trace.clear();
    Node& button = BuildTraced(R"(<Button name="B" size="200 100">
      <Label name="Text" size="200 40" text="4/5"/><Node name="Running" size="10"/>
      <Node name="Claim" size="10" active="false"/><Button name="Cross" pos="90 40" size="20" active="false"/>
      </Button>)");
    if (test.before) test.before(button);
    if (test.byItsTap) button.Get<Button>()->Clicked.Connect(button, [&] { test.change(button); });
    Step(12);
    if (test.byItsTap) {
      Tap({0, 0});
      if (test.then) {
        Step(4);
        test.then(button);
        Step();
      }
    } else {
      test.change(button);
      Step();
    }
    Tap({0, 0});
    const std::string before = test.byItsTap ? "B" : "";
    EXPECT_EQ(trace, test.guarded ? before : before + "B");
    if (test.guarded) ExpectReachedAfterTheMoment({0, 0}, before + "B");
  }
}

TEST_F(ControlsTest, AShortSwipeTurnsThePage) {
  Node& root = Build(R"(<Pager size="400"><Row name="content" fit="true">
    <Node size="400"/><Node name="Second" size="400"/></Row></Pager>)");
  root.Get<Pager>()->PageChanged.Connect(root, [this](int page) { trace += std::to_string(page); });
  Step(20);
  for (int swipes = 0; swipes < 2; ++swipes) {
    Drag({50, 0}, {-50, 0});
    Step(20);
  }
  EXPECT_EQ(trace, "1");
  EXPECT_NEAR(root.Find("Second")->WorldPosition().x, 0, 0.1f);
}

TEST_F(ControlsTest, InAGroupOffReportsBeforeOn) {
  Node& root = Build(R"(<ToggleGroup>
    <Toggle name="A" pos="100 0" size="100"/><Toggle name="B" size="100" isOn="true"/></ToggleGroup>)");
  for (const auto& toggle : root.GetAllInChildren<Toggle>()) {
    toggle->Changed.Connect(root,
                            [this, toggle](bool on) { trace += toggle->GetNode().name + (on ? "+" : "-"); });
  }
  Tap({100, 0});
  Tap({100, 0});
  EXPECT_EQ(trace, "B-A+");
}

}  // namespace
}  // namespace cellworks
