/*
 * Plays the two minigames, the roulette wheel and the scratch boxes, against tables rewritten to
 * give known results. Each fixture launches a stage first, then edits the tables and opens the
 * popup, so the tests can predict every cost, hit and prize. Both follow the coins through the
 * awkward moments: a popup closed early, a restart in mid-spin, a second tap, a play that is
 * abandoned.
 */
#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "data/Tables.h"
#include "driver/Sight.h"
#include "shop/minigames/PopupRoulette.h"
#include "shop/minigames/PopupScratchGame.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"

namespace cellworks {
namespace {

using Quv::Tables;

class RouletteJourney : public Journey {
 protected:
  static constexpr int kGroup = 9001;
  static constexpr int kPrize = 7;

  // The wheel costs 10 and always stops on its third slot, which pays minigame coins.
  void OpenWheel(int coins, int group = kGroup) {
    LaunchAtStage(4, [=] {
      User().isGetPenaltyMinigame = true;
      User().EernRouletteCoin(coins);
    });
    auto& prizes = Tables::EditTable<Quv::RandomGroup>();
    // Only the third row ends in a non-zero figure, which leaves the draw a single outcome. The
    // rows belong to kGroup whatever `group` is, so a wheel given another group finds no prizes.
    prizes.Add({kGroup, Config::Card, 41101, 2, 0});
    prizes.Add({kGroup, Config::TimeWarp, 1, 600, 0});
    prizes.Add({kGroup, Config::Currency, Config::MINIGAME_COIN_IDX, kPrize, 1});
    Tables::EditTable<Quv::Roulette>().Put({.stage = 4, .cost = 10, .random_group = group});
    Reach("RouletteObject");
    Until("PopupRoulette");
  }
};

TEST_F(RouletteJourney, ASpinIsPaidStopsOnItsPrizeAndCannotBeClosed) {
  OpenWheel(15);
  Press("runBtn");
  EXPECT_EQ(User().RouletteCoin.Get(), 5);
  Back();
  Wait(4);
  EXPECT_FALSE(IsOpen("PopupReward"));

  Until("PopupReward", 3);
  EXPECT_FLOAT_EQ(sight::Require("WheelTargetObj").node->rotation, 90);
  EXPECT_EQ(User().MiniCoin.Get(), 0);
  Press("receiveBtn");
  UntilGone("PopupReward");
  EXPECT_EQ(User().MiniCoin.Get(), kPrize);

  // The 5 coins left do not cover the cost of 10, so nothing is paid and no second hit is logged.
  // With no spin running, Back now closes the popup.
  Press("runBtn");
  EXPECT_EQ(User().RouletteCoin.Get(), 5);
  EXPECT_EQ(CountEvents("m_roulette_hit"), 1);
  Back();
  UntilGone("PopupRoulette", 1);
}

TEST_F(RouletteJourney, SkippingStillRestsOnTheResult) {
  OpenWheel(10);
  Press("runBtn");
  Press("skipBtn");
  EXPECT_TRUE(Sees("rouletteWheelTween/Field"));
  EXPECT_FALSE(IsOpen("PopupReward"));
  // An unskipped spin takes over 4 seconds, so 1.5 is enough only if the skip worked.
  Until("PopupReward", 1.5);
}

TEST_F(RouletteJourney, QuittingGrantsThePrizeExactlyOnce) {
  OpenWheel(10);
  Press("runBtn");
  Relaunch();
  // The prize arrives without a tap on the reward popup, and once: 7, not 14.
  EXPECT_EQ(User().MiniCoin.Get(), kPrize);
  EXPECT_EQ(User().RouletteCoin.Get(), 0);
}

TEST_F(RouletteJourney, AStageWithoutAWheelKeepsTheCoins) {
  OpenWheel(10, kGroup + 1);
  Press("runBtn");
  EXPECT_EQ(User().RouletteCoin.Get(), 10);
  EXPECT_FALSE(Sees("skipBtn"));
}

class ScratchJourney : public Journey {
 protected:
  // At stage 5 a box has 130 % of its points: the first takes 3 scratches, every later one 4.
  void SetUp() override {
    LaunchAtStage(5, [] { User().isGetPenaltyMinigame = true; });
    Quv::DefineExtension::Override("minigame_stage_hp_additional", "10");
    Quv::DefineExtension::Override("minigame_limit_time", "10");
    auto& boxes = Tables::EditTable<Quv::Minigame>();
    for (int level = 1; level <= std::ssize(boxes.DataList()); ++level) {
      // With 10 points a scratch, the first box has 20 * 1.3 = 26 points and takes 3, a later one
      // 30 * 1.3 = 39 and takes 4.
      boxes.Put({.level = level, .hp = level == 1 ? 20 : 30, .reward_count = level == 1 ? 1 : 10});
    }
    const int grade = Tables::GetTable<Quv::Card>().GetData(51001).grade;
    Tables::EditTable<Quv::CardUpgrade_Mini>().Put({.grade = grade, .level = 1, .power_value = 10});
    Open();
  }

  void Open() {
    cellworks::Screens().OpenUI<PopupScratchGame>();
    Until("startBtn");
  }

  void Scratch(int times, float pixels = 340) {
    for (int stroke = 0; stroke < times; ++stroke) Drag({100, 600}, {100 + pixels, 600});
  }
};

TEST_F(ScratchJourney, LongStrokesOpenBoxesAndTheCoinsComeWhenTheTimeIsUp) {
  EXPECT_TRUE(User().GetManagerData(51001));
  Scratch(3);
  Press("startBtn");
  Scratch(2, 200);
  Scratch(2);
  EXPECT_EQ(Text("openCntTxt"), "Lv.1");
  // Strokes before the start and the short ones counted for nothing, so one more opens the first
  // box. Two boxes of 4 follow, and the last 3 leave the fourth unopened: 1 + 10 + 10 = 21 coins.
  Scratch(1 + 4 + 4 + 3);
  EXPECT_EQ(Text("openCntTxt"), "4");
  EXPECT_EQ(User().MiniCoin.Get(), 0);

  Until("rewardCntTxt", 10);
  Scratch(1);
  EXPECT_EQ(Text("rewardCntTxt"), "21");
  Wait(1);
  DoubleTap("closeBtn");
  EXPECT_TRUE(IsOpen("PopupScratchGame"));
  UntilGone("PopupScratchGame", 1.2);
  EXPECT_EQ(User().MiniCoin.Get(), 21);
}

TEST_F(ScratchJourney, APlayThatIsLeftIsForfeitedAndTheNextWaitsForItsStart) {
  Press("startBtn");
  Scratch(3);
  Until("DraggingNotiObj/Hand", 1.5);
  Back();
  UntilGone("PopupScratchGame", 1.2);

  Open();
  // Longer than the limit of 10 seconds, so a clock that ran before the start would have run out.
  Wait(12);
  Press("startBtn");
  EXPECT_EQ(Text("remainTimeTxt"), "10");
  EXPECT_EQ(User().MiniCoin.Get(), 0);
  EXPECT_EQ(User().GetManagerData(51001)->ManagerCount, 0);
}

}  // namespace
}  // namespace cellworks
