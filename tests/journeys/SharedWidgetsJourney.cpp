/*
 * Runs widgets that screens share inside a live game: reward flights, gates that open at a stage,
 * the loading page and quest texts. In the flights, Cash is the real balance and UICash the one
 * that the counter follows, so the two differ until a landing. Timing is checked by waiting or by
 * counting single frames.
 */
#include "app/GameRoot.h"
#include "app/UtilityVellory.h"
#include "app/ui/LoadingPage.h"
#include "app/ui/UISystem.h"
#include "driver/Sight.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"

namespace cellworks {
namespace {

using SharedWidgets = Journey;

TEST_F(SharedWidgets, AFlightGrantsAtTheCallAndTheCounterFollowsAtTheLanding) {
  LaunchAtStage(1);
  UtilityVellory::PlayGoodsEffect({}, Config::Currency, Config::CASH_ITEM_IDX, 1500);
  EXPECT_EQ(User().Cash.Get(), 1500);
  Wait(0.5);
  EXPECT_EQ(User().UICash.Get(), 0);
  EXPECT_EQ(Text("GoodsEffect/itemCnt"), "1500");

  UntilTrue([] { return User().UICash.Get() == 1500; }, "the landing", 3);
  const Vec2 counter = GameRoot::GetRewardEndPos(Config::Currency, Config::CASH_ITEM_IDX);
  EXPECT_GT(counter.y, 0);
  EXPECT_LT((sight::Locate("GoodsEffect").at(0)->WorldPosition() - counter).Length(), 1);
  Wait(1.1);
  EXPECT_FALSE(UtilityVellory::IsGoodsFlying());

  // Multiplied as a BigInt, since the same product in int64_t would overflow.
  const BigInt huge = BigInt(INT64_MAX) * 10;
  UtilityVellory::PlayGoodsEffect({}, Config::Currency, Config::ROULETTE_COIN_IDX, huge);
  EXPECT_EQ(User().RouletteCoin.Get(), huge);
}

TEST_F(SharedWidgets, AFlightWithAnEndActionGrantsNothingAndABoxLocksTheScreenUntilItLands) {
  LaunchAtStage(1);
  // Counts the frames from the call to the end action, checking the lock before each step. The cap
  // of ten seconds ends the loop if nothing lands.
  const auto framesToLand = [this](int type, int idx, float delay, const std::string& title) {
    bool landed = false;
    UtilityVellory::PlayGoodsEffect(
        {}, type, idx, 5, [&landed] { landed = true; }, delay, title);
    int frames = 0;
    for (; !landed && frames < 10 * kFramesPerSecond; ++frames) {
      EXPECT_EQ(Screens().IsLocked(), type == Config::Gacha);
      Step();
    }
    return frames;
  };
  const int plain = framesToLand(Config::Currency, Config::CASH_ITEM_IDX, 0, "");
  EXPECT_EQ(framesToLand(Config::Card, 41101, 1, ""), plain + kFramesPerSecond);
  // A box takes one and a half seconds longer than a plain flight without a delay.
  EXPECT_EQ(framesToLand(Config::Gacha, 1, 0, "Title"), plain + kFramesPerSecond * 3 / 2);
  EXPECT_FALSE(Screens().IsLocked());
  // The end action takes the place of the grant, so neither the gems nor the card arrive.
  EXPECT_EQ(User().Cash.Get(), 0);
  EXPECT_FALSE(User().GetManagerData(41101));
}

TEST_F(SharedWidgets, GatesTurnAtTheirStageEvenWhileHidden) {
  EditSheet("ContentsOpen", "shop", "value", "3");
  LaunchAtStage(2);
  TemplateLibrary::Instance().Define("Gates", R"(<Node>
    <ContentsOpenComponent name="Plain" keyLocalize="shop"/>
    <ContentsOpenComponent name="Reverse" keyLocalize="shop" reverse="true"/>
    <Button name="Animated">
      <With type="Animator"><State name="Normal"/><State name="Disabled"/></With>
      <With type="ContentsOpenComponent" keyLocalize="shop" ani="." lockUnActiveObjs="Extra"
            contentsOpenText="Stage" contentsOpenTextFormatKey="Lv.{0}"/>
      <Node name="Extra"/><Label name="Stage"/>
    </Button></Node>)");
  const Node& gates = TemplateLibrary::Instance().Get("Gates").Instantiate(Screens().UIRootT());
  // Shows the stage that opens the shop, 3, not the present stage, 2.
  EXPECT_EQ(gates.Find("Stage")->Get<Label>()->Text(), "Lv.3");
  // Goes up and back down, since a gate has to close again too. At stage 2 Plain is inactive, yet
  // it must notice the change to 3.
  for (const int stage : {2, 3, 2}) {
    User().StageIdx.Set(stage);
    const bool open = stage == 3;
    EXPECT_EQ(gates.Find("Plain")->IsActive(), open);
    EXPECT_EQ(gates.Find("Reverse")->IsActive(), !open);
    EXPECT_EQ(gates.Find("Extra")->IsActiveInHierarchy(), open);
    EXPECT_EQ(gates.Find("Animated")->Get<Button>()->IsInteractable(), open);
  }
}

TEST_F(SharedWidgets, TheBusPageHandsOverOnceAfterTwoSecondsAndIsGoneAfterSix) {
  LaunchAtStage(1);
  int handOvers = 0;
  Screens().OpenUI<LoadingPage>(
      Screens(), [](LoadingPage& page) { page.SetClear(true); }, [&handOvers] { ++handOvers; });
  // The checks stand just before and after each limit: 1.9 and 2.1 seconds for the hand-over, 5.9
  // and 6.2 for the end.
  Wait(1.9);
  EXPECT_EQ(handOvers, 0);
  Wait(0.2);
  EXPECT_EQ(handOvers, 1);
  Wait(3.8);
  EXPECT_TRUE(IsOpen("LoadingPage"));
  Wait(0.3);
  EXPECT_FALSE(IsOpen("LoadingPage"));
  EXPECT_EQ(handOvers, 1);
}

TEST_F(SharedWidgets, AQuestTextTakesDigitsUpToTenThousand) {
  LaunchAtStage(1);
  const std::string text = "{quest_value}/{quest_value} [{quest_object_idx}] {quest_object_idx_origin}";
  // The plain index placeholder comes out empty for these indices, while the origin one prints the
  // number. 10000 keeps its digits; 10001 turns to thousands with one decimal, 10.0a.
  EXPECT_EQ(UtilityVellory::GetChangePromiseString(text, 20000, 10000), "10000/10000 [] 20000");
  EXPECT_EQ(UtilityVellory::GetChangePromiseString(text, 30000, 10001), "10.0a/10.0a [] 30000");
}

}  // namespace
}  // namespace cellworks
