/*
 * Tests quests by playing them: a test edits the stage's quest sheet, launches, acts on the
 * player's data or the HUD, and reads progress and slots back. Progress sits in the records of
 * QuestSystem, while the three orders on show sit in QuestActiveOrders, where -1 marks an empty
 * slot. Many tests then kill or relaunch the game, so that what they check has come through the
 * save.
 */
#include <SQLiteCpp/Database.h>

#include <fmt/ranges.h>

#include <algorithm>

#include "app/GameRoot.h"
#include "data/CardExtension.h"
#include "driver/Staging.h"
#include "progress/quests/QuestLook.h"
#include "progress/quests/QuestSystem.h"
#include "state/User.h"
#include "support/Journey.h"

namespace cellworks {
namespace {

// A stage with two seats a room. Each test makes all of its quests alike; 1 to 3 are active and 4 waits.
constexpr int kStage = 7;
constexpr int kWaiting = 4;
constexpr int kDoor = 30101;
constexpr int kSaw = 32301;
constexpr int kGuard = 41101;
constexpr int kOtherGuard = 41102;

BigInt ValueOf(int order) {
  return QuestSystem::RecordOf(order)->QvProperty.Get();
}

void Give(int card, int copies) {
  User().SetReward(Config::Card, card, copies);
}

// Each step first has the copies that it asks for, as in play.
void Promote(int card, int levels) {
  // The card must have been given before, as a card that the player lacks has no ManagerData to
  // level.
  const Ref<ManagerData> owned = User().GetManagerData(card);
  for (int i = 0; i < levels; ++i) {
    const int copies = Quv::CardExtension::GetUpgradeData(card, owned->ManagerLv).needCard;
    // Tops up only what is missing: with 3 copies of 10 it earns 7, and with 99 of 10 it earns 0,
    // where the bare difference would take 89 away.
    owned->EarnManagerCard(std::max(0, copies - owned->ManagerCount));
    owned->ManagerLevelUp();
  }
}

void Level(int room, int level) {
  User().GetRoomData(room)->LevelProperty.Set(level);
  User().Save(SaveDataType::RoomData);
}

// Fills both seats of the door. Of each 100 copies one becomes the card itself, which leaves 99 to
// spare for level-ups.
void StaffTheDoor() {
  for (const int card : {kGuard, kOtherGuard}) {
    Give(card, 100);
    User().EquipManager(kDoor, card);
  }
}

class Quests : public Journey {
 protected:
  void SetAll(std::string_view column, int value) {
    EditSheet("StageQuest", std::to_string(kStage), column, std::to_string(value));
  }

  // The default target lies above the largest gain in kCases, 507, so those quests are still
  // counting when they are checked.
  void LaunchWith(int type, int object, int target = 1000) {
    SetAll("quest_type", type);
    SetAll("quest_object_idx", object);
    SetAll("quest_value", target);
    LaunchAtStage(kStage);
  }

  // Quests that are complete from the start.
  void LaunchWithReward(int type, int idx, int amount) {
    // The reward goes into the sheet first because LaunchWith ends by starting the game. A target
    // of 1 is met by the door's first level.
    SetAll("reward_type", type);
    SetAll("reward_idx", idx);
    SetAll("reward_value", amount);
    LaunchWith(QuestSystem::RoomLevel, kDoor, 1);
  }
};

// act is a plain function pointer, so the lambdas in the table can capture nothing.
struct Case {
  const char* name;
  QuestSystem::Type type;
  int object;
  void (*act)();
  int gain;
  // Whether a waiting quest gains as well.
  bool recounts;
};

// The acts mix in steps that must not count. In TotalRoomLevels the saw adds 8 and the door 3,
// hence 11. EarnMoney counts 500 + 7 and ignores the 200 spent. In CopiesAboveTheHighestCount the
// sum of the gifts runs 6, 1, 4, 7, and only new highs count: 6, then 1 more. In CardsAtLevel one
// guard goes from level 1 to 5, past the 3 asked for, and the other only to 2.
const Case kCases[] = {
    {"RoomLevel", QuestSystem::RoomLevel, kSaw, [] { Level(kSaw, 9), Level(kDoor, 4); }, 8, true},
    {"TotalRoomLevels", QuestSystem::TotalRoomLevels, 0, [] { Level(kSaw, 9), Level(kDoor, 4); }, 11, true},
    {"SpendGems", QuestSystem::Spend, Config::CASH_ITEM_IDX,
     [] { User().EarnCash(80), User().ConsumCash(50), User().EarnHotDog(1), User().ConsumHotDog(1); }, 50,
     false},
    {"EarnMoney", QuestSystem::Earn, Config::MONEY_ITEM_IDX,
     [] { User().EarnMoney(500), User().ConsumMoney(200), User().EarnMoney(7); }, 507, false},
    {"OpenChests", QuestSystem::OpenChests, 0,
     [] {
       QuestSystem::AddActiveQuestValue(QuestSystem::OpenChests, 10, false);
       QuestSystem::AddActiveQuestValue(QuestSystem::RouletteSpins, 1, false);
     },
     10, false},
    {"SeatedCards", QuestSystem::SeatedCards, 0, [] { StaffTheDoor(), User().UnEquipmanager(kDoor, kGuard); },
     1, true},
    {"SeatedCardsInRoom", QuestSystem::SeatedCardsInRoom, kDoor, StaffTheDoor, 2, true},
    {"ExtraSlotsInRoom", QuestSystem::ExtraSlotsInRoom, kSaw,
     [] { User().GetRoomData(kSaw)->AddSlotCount(); }, 1, true},
    {"ExtraSlotsOfWorkRoomsOnly", QuestSystem::ExtraSlots, 0,
     [] { User().GetRoomData(kSaw)->AddSlotCount(), User().GetRoomData(kDoor)->AddSlotCount(); }, 1, true},
    {"CardLevelUps", QuestSystem::CardLevelUps, 0, [] { Give(kGuard, 1), Promote(kGuard, 3); }, 3, false},
    {"CardsAtLevel", QuestSystem::CardsAtLevel, 3,
     [] { StaffTheDoor(), Promote(kGuard, 4), Promote(kOtherGuard, 1); }, 1, true},
    {"CopiesAboveTheHighestCount", QuestSystem::CardCopies, 0,
     [] { Give(kGuard, 6), Give(kGuard, -5), Give(kGuard, 3), Give(kGuard, 3); }, 7, false},
    {"AutomateRoom", QuestSystem::AutomateRoom, kDoor,
     [] { StaffTheDoor(), Promote(kGuard, 14), Promote(kOtherGuard, 14); }, 1, true},
    {"StaffedRooms", QuestSystem::StaffedRooms, 0, [] { StaffTheDoor(), Promote(kOtherGuard, 14); }, 1, true},
    {"RouletteSpins", QuestSystem::RouletteSpins, 0,
     [] { QuestSystem::AddActiveQuestValue(QuestSystem::RouletteSpins, 1, true); }, 1, false},
};

class QuestTypes : public Quests, public testing::WithParamInterface<Case> {};

// Quests 1 and 3 stand for the active slots. A quest that recounts takes its value from the
// present state, so even the waiting one moves; one that adds up events moves only while active.
TEST_P(QuestTypes, CountsAndSurvivesAKill) {
  const Case& quest = GetParam();
  LaunchWith(quest.type, quest.object);
  // As in play, a room is open before it takes levels or slots.
  User().GetRoomData(kSaw)->SetOpend(true);
  User().Save(SaveDataType::RoomData);
  const BigInt start = ValueOf(1);
  const std::array expected{start + quest.gain, start + quest.gain,
                            ValueOf(kWaiting) + (quest.recounts ? quest.gain : 0)};
  quest.act();
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ((std::array{ValueOf(1), ValueOf(3), ValueOf(kWaiting)}), expected);

  Kill();
  Launch();
  // Progress has to come back neither lost nor counted a second time.
  EXPECT_EQ((std::array{ValueOf(1), ValueOf(3), ValueOf(kWaiting)}), expected);
}

INSTANTIATE_TEST_SUITE_P(All, QuestTypes, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& each) { return each.param.name; });

TEST(QuestBar, MovesInWholePercentsWithinItsEnds) {
  // 99.6 percent is cut to 99, not rounded up, so a bar does not look full before the quest is
  // done.
  EXPECT_EQ(quest_look::Fill(996, 1000), 0.99f);
  EXPECT_EQ(quest_look::Fill(*BigInt::Parse("1" + std::string(40, '0')), 3), 1);
  EXPECT_EQ(quest_look::Fill(-5, 3), 0);
  // A target of zero counts as reached instead of dividing by zero.
  EXPECT_EQ(quest_look::Fill(0, 0), 1);
}

TEST_F(Quests, ACardObtainedWhileTheCopyQuestWaitedIsWatched) {
  LaunchWith(QuestSystem::CardCopies, 0);
  Give(kGuard, 1);
  // Receiving quest 2 frees the middle slot, and quest 4 moves into it.
  QuestSystem::RecordOf(2)->ReceviedProperty.Set(true);
  ASSERT_EQ(User().QuestActiveOrders, (std::array{1, kWaiting, 3}));
  Give(kGuard, 2);
  // Only the two copies given after the quest became active count, not the one before.
  EXPECT_EQ(ValueOf(kWaiting), 2);
}

TEST_F(Quests, ADoubleTapPaysOnceAndTheSlotMovesOn) {
  LaunchWithReward(Config::Currency, Config::CASH_ITEM_IDX, 11);
  const int gems = User().Cash.Get();
  Press("HUDQuest/questComponents1");
  DoubleTap("clearBtn");
  Press("receiveBtn");
  Wait(3);
  EXPECT_EQ(User().Cash.Get(), gems + 11);
  EXPECT_EQ(CountEvents("m_quest_clear"), 1);
  // The mark has ended its debt.
  EXPECT_EQ(SQLite::Database(DataFile("MasterNew.db")).execAndGet("SELECT count(*) FROM OwedData").getInt(),
            0);
  Kill();

  Launch();
  EXPECT_EQ(User().QuestActiveOrders, (std::array{1, kWaiting, 3}));
  EXPECT_EQ(QuestSystem::ReceivedCount(), 1);
}

TEST_F(Quests, QuittingAtAnyMomentOfAClaimPaysOnceAndEndsTheQuest) {
  LaunchWithReward(Config::Currency, Config::CASH_ITEM_IDX, 11);
  const int gems = User().Cash.Get();
  // Right after the claim, when the reward popup shows its button, and just after that button is
  // pressed.
  const std::vector<Action> moments{[] {}, [this] { Until("receiveBtn"); }, [this] { Press("receiveBtn"); }};
  int claims = 0;
  for (const Action& reach : moments) {
    // The same slot serves each round, since the next quest moves in and is complete as well.
    Press("HUDQuest/questComponents0");
    Press("clearBtn");
    reach();
    Relaunch();
    ClosePopups();
    ++claims;
    EXPECT_EQ(User().Cash.Get(), gems + 11 * claims);
    EXPECT_EQ(QuestSystem::ReceivedCount(), claims);
  }
}

TEST_F(Quests, QuittingBeforeACardRewardIsOpenedKeepsTheCards) {
  LaunchWithReward(Config::Card, kGuard, 4);
  Press("HUDQuest/questComponents0");
  Press("clearBtn");
  Until("PopupGacha");
  Relaunch();
  // Four copies, one of which became the card itself.
  EXPECT_EQ(User().GetManagerData(kGuard)->ManagerCount, 3);
  EXPECT_EQ(QuestSystem::ReceivedCount(), 1);
}

TEST_F(Quests, ToastsPlayOneAfterAnotherAndEachCoversAllItsGains) {
  LaunchWith(QuestSystem::CardLevelUps, 0, 5);
  Give(kGuard, 1);
  Promote(kGuard, 3);
  EXPECT_FALSE(Sees("HUDQuestNotification/questComponent"));

  // Toasts wait for this call, so the three level-ups made before it are shown as one move from 0
  // to 3, once for each active quest.
  QuestSystem::CheckQuestNoti(Config::QuestNotiType::CardLevelup);
  for (int toast = 0; toast < 3; ++toast) {
    for (const char* step : {"0/5", "3/5"}) {
      UntilTrue(
          [&] {
            return Sees("questComponent/questProgressText") &&
                   Text("questComponent/questProgressText") == step;
          },
          step, 3);
    }
  }
  UntilGone("HUDQuestNotification/questComponent", 3);
}

// Empty slots are filled from the left with the lowest orders neither received nor on show:
// "-1;2;-1" with quest 1 received keeps 2 and takes 3 and 4, giving 3, 2, 4.
struct SlotCase {
  int stage;
  const char* saved;
  std::vector<int> received;
  std::array<int, 3> shown;
};

// Files of older games, or cut short, with slots that show nothing while quests wait.
const SlotCase kSlotCases[] = {
    {3, "-1;-1;-1", {}, {1, 2, 3}},
    {12, "-1;-1;-1", {}, {1, 2, 3}},
    {7, "-1;2;-1", {1}, {3, 2, 4}},
    {7, "-1;-1;5", {1, 2, 3, 4}, {6, 7, 5}},
};

class QuestSlots : public Journey, public testing::WithParamInterface<SlotCase> {};

TEST_P(QuestSlots, AnEmptySlotTakesTheNextQuestAndTheClearStaysWithinReach) {
  const SlotCase& slots = GetParam();
  PrepareSave([&] {
    staging::EnterStage(slots.stage);
    GameRoot::Instance().QuestSystem.ClearStage(slots.stage);
    for (const int order : slots.received) staging::ReceiveQuest(*QuestSystem::RecordOf(order));
  });
  // Has to precede Launch, which reads the slots. SQLiteCpp opens files read-only unless told
  // otherwise.
  SQLite::Database(DataFile("MasterNew.db"), SQLite::OPEN_READWRITE)
      .exec(fmt::format("UPDATE UserData SET QuestActiveOrder = '{}'", slots.saved));
  Launch();
  ClosePopups();
  EXPECT_EQ(User().QuestActiveOrders, slots.shown);
  EXPECT_EQ(SQLite::Database(DataFile("MasterNew.db"))
                .execAndGet("SELECT QuestActiveOrder FROM UserData")
                .getString(),
            fmt::format("{}", fmt::join(slots.shown, ";")));

  // Each quest that a card shows is received in turn, as its reward would be.
  for (int turns = 0; turns < 60 && !Sees("HUDQuest/nextStageBtn"); ++turns) {
    // Slots that have run out of quests have no record and are passed over.
    const auto shown = std::ranges::find_if(
        User().QuestActiveOrders, [](int order) { return QuestSystem::RecordOf(order) != nullptr; });
    // No quest on show and no button to the next stage would leave the player stuck.
    ASSERT_NE(shown, User().QuestActiveOrders.end()) << QuestSystem::ReceivedCount();
    EXPECT_TRUE(Sees(fmt::format("HUDQuest/questComponents{}", shown - User().QuestActiveOrders.begin())));
    staging::ReceiveQuest(*QuestSystem::RecordOf(*shown));
    Wait(0.1);
  }
  Press("HUDQuest/nextStageBtn");
  Until("PopupStageClear");
}

INSTANTIATE_TEST_SUITE_P(Saved, QuestSlots, testing::ValuesIn(kSlotCases));

TEST_F(Quests, AnEmptyEventSlotTakesTheNextQuest) {
  LaunchAtStage(kStage);
  EnterEvent();
  User().EvtQuestActiveOrders = {-1, -1, -1};
  User().Save(SaveDataType::EventUserData);
  Relaunch();
  ClosePopups();
  EnterEvent();
  EXPECT_EQ(User().EvtQuestActiveOrders, (std::array{1, 2, 3}));
  EXPECT_TRUE(Sees("HUDQuest/questComponents0"));
}

TEST_F(Quests, AStageWithoutQuestsStillStarts) {
  // Moves the quests to another stage, which leaves this one with none.
  SetAll("stage", 999);
  LaunchAtStage(kStage);
  EXPECT_EQ(User().QuestActiveOrders, (std::array{-1, -1, -1}));
  EXPECT_FALSE(Sees("HUDQuest/questComponents0"));
}

}  // namespace
}  // namespace cellworks
