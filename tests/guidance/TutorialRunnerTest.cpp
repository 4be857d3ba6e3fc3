/*
 * Runs small tutorials, written inline as XML, through the tutorial system of a game launched at
 * stage 1. Define puts a scenario into the template library under its key and Play also starts it,
 * so a scenario that another one names is defined before that one is played. The tests then pass
 * game time or tap, and read the outcome from whether a tutorial is active, the number of endings,
 * the time scale and the blocker. The last test calls a static function and needs no game.
 */
#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"
#include "guidance/tutorial/TutorialRegister.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "guidance/tutorial/steps/TutorialEntityClickWait.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"

namespace cellworks {
namespace {

class TutorialRunner : public Journey {
 protected:
  void SetUp() override {
    LaunchAtStage(1);
    // Set after the launch, so that an ending during the launch itself is not counted.
    Tutorials().OnActiveTutoEnd = [this] { ++endings; };
  }

  static TutorialSystem& Tutorials() { return TutorialSystem::Instance(); }
  // The key B gives the template Tutorial/TutorialB, with the steps wrapped in a scenario root.
  static void Define(std::string_view key, std::string_view steps) {
    TemplateLibrary::Instance().Define(fmt::format("Tutorial/Tutorial{}", key),
                                       fmt::format(R"(<Tutorial style="scenario">{}</Tutorial>)", steps));
  }
  static void Play(const std::string& key, std::string_view steps) {
    Define(key, steps);
    Tutorials().StartTutorial(key);
  }

  int endings = 0;
};

// A queues B and waits 1 s, then B waits 1 s. At 1.5 s A is over but B still runs, so no ending is
// counted; at 2.5 s both are over and the callback has come once for the pair.
TEST_F(TutorialRunner, ScenariosQueueAndTheEndCallbackFollowsTheLast) {
  Define("B", R"(<Step style="wait" seconds="1"/>)");
  Play("A", R"(<Step style="next" key="B"/><Step style="wait" seconds="1"/>)");
  // A scenario is recorded as soon as it is queued, before its own steps begin.
  EXPECT_TRUE(User().Tutorial.Contains("B"));
  Wait(1.5);
  EXPECT_TRUE(Tutorials().IsActive());
  EXPECT_EQ(endings, 0);
  Wait(1);
  EXPECT_FALSE(Tutorials().IsActive());
  EXPECT_EQ(endings, 1);

  // No game time passes here, so each of the three starts has to end on the spot: a scenario that
  // was played before, one that was not defined above and one that closes itself. That takes the
  // count from 1 to 4.
  Tutorials().StartTutorial("A");
  Tutorials().StartTutorial("WithoutScenario");
  Play("OverAtOnce", R"(<Step style="closeAll"/>)");
  EXPECT_FALSE(Tutorials().IsActive());
  EXPECT_EQ(endings, 4);
}

TEST_F(TutorialRunner, ClosingDropsEveryScenarioAndRestoresTheSpeed) {
  Play("A", R"(<Step style="hurry" speedTime="5"/>)");
  // A is still hurrying, so B queues behind it and the closing has two scenarios to drop.
  Play("B", R"(<Step style="wait" seconds="1"/>)");
  EXPECT_EQ(Time::Scale(), 3);
  Tutorials().CloseTuto();
  // Gives a scenario that survived the closing the time to run out, which would then show in the
  // count of endings.
  Wait(6);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(Tutorials().IsActive());
  EXPECT_FALSE(Sees("Blocker"));
  EXPECT_EQ(endings, 0);
}

TEST_F(TutorialRunner, AStepThatMissesSomethingWarnsAndEndsItsScenarioButNotTheNext) {
  // Each step names or needs something that is not there at stage 1, or leaves out what it should
  // refer to.
  const char* const steps[] = {
      R"(<Step style="point" id="JackpotBtn" id_2="JackpotVipBtn"/>)",
      R"(<Step style="point" btnType="Slot" roomIdx="7"/>)",
      R"(<Step style="point" btnType="UIEquipBtn"/>)",
      R"(<Step style="point" btnType="StakeOutJailer"/>)",
      R"(<Step style="focus" customFocusType="CardExchangeSlot01"/>)",
      R"(<Step style="goto"/>)",
      R"(<Step style="popupOpens"/>)",
      R"(<Step style="slotWaits" roomIdx="33101"/>)",
      R"(<Step style="hurry" waitGetMoney="5"/>)",
      R"(<TutorialEntityFollowCamera active="false"/>)",
      R"(<TutorialEntityWaitObject active="false"/>)",
      R"(<TutorialEntityCoolTime active="false"/>)",
      R"(<TutorialEntityWaitRoulette active="false"/>)",
      R"(<TutorialEntityWaitRegister active="false" id="BookPopup"/>)",
      R"(<TutorialEntityWaitAutoScroll active="false" duration="1"/>)",
      R"(<TutorialEntityClickAny active="false"/>)",
  };
  // Keeps the expected warnings out of the printed log; the listener still receives them.
  log::SetPrintLevel(log::Level::Error);
  int warnings = 0;
  const log::Listener listener(
      [&](log::Level level, std::string_view) { warnings += level == log::Level::Warn; });
  int played = 0;
  for (const char* step : steps) {
    warnings = 0;
    // Played scenarios are recorded in the user data, so each round takes new keys, such as
    // Missing1 and Missing1Next.
    const std::string key = fmt::format("Missing{}", ++played);
    const std::string next = key + "Next";
    Define(next, R"(<Step style="wait" seconds="0.1"/>)");
    // The line would hold the blocker until a tap.
    Play(key, fmt::format(R"({}<Step style="say" key="str_tutorial_welcome"/><Step style="next" key="{}"/>)",
                          step, next));
    // The step that queues the next scenario stands behind the one that fails, yet that scenario
    // must still be played.
    UntilTrue([] { return !Tutorials().IsActive(); }, step, 35);
    EXPECT_EQ(warnings, 1) << step;
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Sees("Blocker"));
    EXPECT_TRUE(User().Tutorial.Contains(key) && User().Tutorial.Contains(next)) << step;
  }
}

TEST_F(TutorialRunner, TheFirstTapFinishesTheLineAndTheSecondEndsIt) {
  Play("A", R"(<Step style="say" key="str_tutorial_welcome"/>)");
  Step();
  Tap(Vec2{100, 100});
  EXPECT_TRUE(Tutorials().IsActive());
  Tap(Vec2{100, 100});
  // The end of the line shows only after another step of the game.
  Step();
  EXPECT_FALSE(Tutorials().IsActive());
}

// The 200 earned beforehand do not count towards the 500: after 499 more the game still hurries,
// though 699 have been earned in all, and one more ends the scenario.
TEST_F(TutorialRunner, HurryingCountsMoneyFromTheStartOfTheStep) {
  User().EarnMoney(200);
  Play("A", R"(<Step style="hurry" waitGetMoney="200"/><Step style="hurry" waitGetMoney="500"/>)");
  User().EarnMoney(499);
  Step(3);
  EXPECT_EQ(Time::Scale(), 3);
  User().EarnMoney(1);
  Step(3);
  EXPECT_FALSE(Tutorials().IsActive());
}

TEST_F(TutorialRunner, ShowingTheInterfaceAgainLeavesClosedPagesClosed) {
  const std::vector<std::string> before = OpenScreens();
  Play(
      "A",
      R"(<TutorialEntityUIHideAll active="false"/><TutorialEntityClickAny active="false" ClickAble="Blocker"/>
               <TutorialEntityUIShowAll active="false"/>)");
  Step();
  EXPECT_THAT(OpenScreens(), testing::IsEmpty());
  Tap(Vec2{100, 100});
  Step();
  // Compares the order too. A page that was closed before the hiding would turn up as an extra
  // entry.
  EXPECT_EQ(OpenScreens(), before);
}

TEST_F(TutorialRunner, TheNewestRegisterWinsAndIsAbsentOnceDestroyed) {
  Node& older = Scene::Root().AddChild("Older");
  Node& newer = Scene::Root().AddChild("Newer");
  for (Node* node : {&older, &newer}) node->Add<TutorialRegister>().AddData(TutorialIdent::BookPopup, node);
  EXPECT_EQ(Tutorials().GetRegister(TutorialIdent::BookPopup)->Target->name, "Newer");
  newer.Destroy();
  // The older node still exists, but the lookup does not fall back to its register.
  Step();
  EXPECT_FALSE(Tutorials().GetRegister(TutorialIdent::BookPopup));
}

// TutorialFourteen contains both Four and Fourteen, and the longer one decides. The match is
// case-sensitive, so a small four gives 0.
TEST(TutorialFunnel, AScenarioIsNumberedByTheLongestKeyInItsName) {
  EXPECT_EQ(TutorialEntityClickWait::ScenarioNumber("TutorialFourteen"), 14);
  EXPECT_EQ(TutorialEntityClickWait::ScenarioNumber("TutorialFour"), 4);
  EXPECT_EQ(TutorialEntityClickWait::ScenarioNumber("Tutorialfour"), 0);
}

}  // namespace
}  // namespace cellworks
