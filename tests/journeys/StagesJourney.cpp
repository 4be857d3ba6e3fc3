/*
 * Clears stages, enters worlds, switches to the event and comes back from absences, checking that
 * each reward is paid once. A cleared stage is set up through the user data and then walked
 * through popup by popup, and the same list of steps serves the full walk, the quits after each
 * step and the look at the map. The last part plays the first two stages by hand: each round
 * claims finished quests, seats cards, works the rooms and spends on what the active quests want,
 * until the button for the next stage shows.
 */
#include <algorithm>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "data/StageInfoExtension.h"
#include "data/Tables.h"
#include "progress/quests/QuestSystem.h"
#include "state/RoomLevels.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"
#include "world/InGameBase.h"

namespace cellworks {
namespace {

using Quv::Tables;

constexpr int kSaw = 32301;
constexpr int kBus = 33101;
constexpr int kStageHotdogs = 123;
constexpr int kWorldGems = 4567;

class Stages : public Journey {
 protected:
  // The sheets take text, so the numbers are written as strings. The edit has to come before the
  // launch that is to use it.
  void SetReward(const char* sheet, const char* key, int currency, int amount) {
    EditSheet(sheet, key, "reward_type", "1");
    EditSheet(sheet, key, "reward_idx", std::to_string(currency));
    EditSheet(sheet, key, "reward_value", std::to_string(amount));
  }

  // The stage and the world pay in different currencies and odd amounts, so a lost or doubled
  // reward shows in the balance at once. The 999 money is there to be wiped by the clear.
  void LaunchCleared(int stage) {
    SetReward("StageClear", "10", Config::HOTDOG_ITEM_IDX, kStageHotdogs);
    SetReward("WorldInfo", "1", Config::CASH_ITEM_IDX, kWorldGems);
    LaunchAtStage(stage, [] { User().EarnMoney(999); });
    // Marks the quests as received without paying them, so no quest reward mixes into the expected
    // sums.
    for (QuestData& quest : User().QuestData) quest.ReceviedProperty.Set(true);
  }

  void GoNext() {
    Press("HUDQuest/nextStageBtn");
    // The second tap lands while the clear is under way and must not advance or pay twice.
    DoubleTap("NextStageBtn");
  }

  void PlayScratchGame() {
    Press("PopupScratchGame/startBtn");
    Press("PopupScratchGame/closeBtn");
  }

  void HearOutTheChief() {
    Until("PopupStageStart");
    for (int taps = 0; IsOpen("PopupStageStart"); ++taps) {
      // The limit turns a speech that never closes into a failure, where the loop would otherwise
      // run on.
      ASSERT_LT(taps, 12);
      Press("tapArea");
      Wait(0.4);
    }
  }

  // Each step waits for the screen that the one before has left behind.
  std::vector<Action> StepsIntoANewWorld() {
    return {[this] { GoNext(); },
            [this] { DoubleTap("PopupLevelUp/closeBtn"); },
            [this] { DoubleTap("Reward/closeBtn"); },
            [this] { PlayScratchGame(); },
            [this] { Until("PopupWorldmap"); },
            [this] { Until("Reward/closeBtn"); },
            [this] { DoubleTap("Reward/closeBtn"); },
            [this] { HearOutTheChief(); }};
  }

  static void ExpectStage11WithBothRewardsOnce() {
    EXPECT_EQ(User().StageIdx.Get(), 11);
    EXPECT_EQ(User().Hotdog.Get(), kStageHotdogs);
    EXPECT_EQ(User().Cash.Get(), kWorldGems);
    // The 999 money and the received quests belong to the stage that was left, so both must be
    // back at zero.
    EXPECT_EQ(User().Money.Get(), 0);
    EXPECT_EQ(QuestSystem::ReceivedCount(), 0);
  }
};

TEST_F(Stages, ClearingAWorldPaysTheStageAndTheWorldOnce) {
  LaunchCleared(10);
  for (const Action& step : StepsIntoANewWorld()) step();
  Wait(3);
  ExpectStage11WithBothRewardsOnce();
  EXPECT_EQ(Text("HUD/MoneyText"), "0");
  EXPECT_EQ(Text("HUD/CashText"), std::to_string(kWorldGems));
  EXPECT_EQ(CountEvents("m_stage_clear"), 1);
}

class QuittingTheClear : public Stages, public testing::WithParamInterface<int> {};

TEST_P(QuittingTheClear, NeitherLosesNorDoublesAReward) {
  LaunchCleared(10);
  // With the parameter 3 the level-up and the first reward are closed and the game quits before
  // the scratch game. Whatever was not yet shown must be in the balance after the restart all the
  // same.
  for (int step = 0; step < GetParam(); ++step) StepsIntoANewWorld().at(step)();
  Relaunch();
  ExpectStage11WithBothRewardsOnce();
}

// The end of the range is not included, so this gives 1 to 8, one case for each step. It has to
// follow the length of the step list: a shorter list makes at() throw, a longer one leaves its end
// untested.
INSTANTIATE_TEST_SUITE_P(AfterStep, QuittingTheClear, testing::Range(1, 9));

// The map first shows the stage that was left; the marker walks on from there, or pops up in a new world.
class TheMarkerOnTheMap : public Stages, public testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(TheMarkerOnTheMap, WaitsForItsWalkOrPopsAtOnce) {
  const auto [cleared, walks] = GetParam();
  LaunchCleared(cleared);
  // Five steps end with the map open.
  for (int step = 0; step < 5; ++step) StepsIntoANewWorld().at(step)();
  Wait(1);
  EXPECT_EQ(Sees("PopupWorldmap/userObj"), !walks);
  Wait(1.5);
  EXPECT_TRUE(Sees("PopupWorldmap/userObj"));
}

// Clearing 14 stays within a world, so the marker walks and is hidden after one second. Clearing
// 10 enters a new world, where it is there by then.
INSTANTIATE_TEST_SUITE_P(Clearing, TheMarkerOnTheMap,
                         testing::Values(std::pair{14, true}, std::pair{10, false}));

TEST_F(Stages, TheBackKeyGetsThroughTheClearWithoutSkippingTheWorldReward) {
  LaunchCleared(10);
  GoNext();
  bool sawWorldReward = false;
  for (int presses = 0; !IsOpen("PopupStageStart"); ++presses) {
    ASSERT_LT(presses, 100);
    // Looked at before the press, since the back key may close the reward that this is about.
    sawWorldReward |= IsOpen("PopupWorldmap") && IsOpen("PopupReward");
    // With no popup open the back key would bring up the exit box, so it is pressed only when
    // there is something to close.
    if (Screens().GetOpenPopupCount() > 0) Back();
    Wait(0.5);
  }
  EXPECT_TRUE(sawWorldReward);
  ExpectStage11WithBothRewardsOnce();
}

TEST_F(Stages, TheLastStageCannotBeCleared) {
  constexpr int kLast = 30;
  LaunchCleared(kLast);
  Press("HUDQuest/nextStageBtn");
  Until("Toast");
  // The call is refused as well as the button, so no other path can advance past the last stage.
  EXPECT_FALSE(InGameBase::Instance().ClearGame());
  EXPECT_EQ(User().StageIdx.Get(), kLast);
}

TEST_F(Stages, RepeatedAndNeedlessSwitchRequestsAreIgnored) {
  LaunchAtStage(6, [] { User().EarnMoney(999); });
  InGameBase& scene = InGameBase::Instance();
  // The normal game is already on, so this request must not start a switch.
  scene.ReturnToNormalGame();
  EXPECT_FALSE(scene.IsSwitching());
  for (int request = 0; request < 3; ++request) {
    scene.StartEventGame();
    // Shorter than the switch, so the second and third requests arrive while the first is being
    // carried out. One season event in the log shows they were dropped.
    Wait(0.3);
  }
  UntilTrue([&] { return !scene.IsSwitching(); }, "the event");
  EXPECT_EQ(CountEvents("m_change_season"), 1);
  EXPECT_EQ(Text("HUD/MoneyText"), "0");

  ClosePopups();
  DoubleTap("HomeBtn");
  UntilTrue([&] { return !scene.IsSwitching(); }, "the normal game");
  EXPECT_EQ(CountEvents("m_change_season"), 2);
  // The event keeps its own money, so the 999 is back untouched on the return.
  EXPECT_EQ(Text("HUD/MoneyText"), "999");
}

TEST_F(Stages, AStartPaysAnAbsenceOfOverTwiceTheMinimumUpToTheCap) {
  EditSheet("Define", "offline_min_time", "value", "300");
  EditSheet("Define", "offline_max_time", "value", "7200");
  LaunchAtStage(2);
  const std::pair<int, std::string> cases[] = {
      {600, ""}, {601, "5m 1s"}, {7199, "1h 54m 59s"}, {7200, "2h 0m 0s"}, {36000, "2h 0m 0s"}};
  for (const auto& [away, paid] : cases) {
    User().SetUserLastLoginTime(TimeSystem::GetCurTime().AddSeconds(-away));
    // Stands in for a start: the last login is moved back and the popups of a start are asked for
    // again, which saves a relaunch for each case.
    InGameBase::Instance().LoadInitPopups();
    Wait(0.5);
    EXPECT_EQ(IsOpen("PopupOfflineReward") ? Text("calculateTime") : "", paid) << away;
    ClosePopups();
  }
}

TEST_F(Stages, QuittingBehindTheCurtainKeepsTheAbsenceFromTheWorkshop) {
  LaunchAtStage(6);
  EnterEvent();
  Wait(1);
  Away(3600);
  ClosePopups();
  Press("HomeBtn");
  // The mode flag flips before the switch has ended, so the quit falls between leaving the event
  // and showing the normal game.
  UntilTrue([] { return !GameRoot::isEventMode; }, "the switch");
  Relaunch();
  EXPECT_TRUE(IsOpen("PopupOfflineReward"));
}

TEST_F(Stages, EarningsThatWaitInTheQueueAreGrantedByTheQuit) {
  LaunchCleared(10);
  GoNext();
  Until("PopupLevelUp");
  // The minimum is taken off an absence, which leaves 600 whole seconds to be paid. The level-up
  // popup is still open, so the offline popup has to queue behind it.
  Away(DefineValue("offline_min_time") + 600.5);
  const BigInt earned = User().GetOfflineValue(600);
  ASSERT_GT(earned, 0);
  ASSERT_FALSE(IsOpen("PopupOfflineReward"));
  Relaunch();
  EXPECT_EQ(User().Money.Get(), earned);
}

// Plays by hand, as a new player would, buying only what the active quests ask for.
class FirstStages : public Stages {
 protected:
  void PlayUntilCleared() {
    // A round may achieve little, as money comes in slowly; 500 rounds without the button count as
    // being stuck.
    for (int rounds = 0; !Sees("HUDQuest/nextStageBtn"); ++rounds) {
      ASSERT_LT(rounds, 500);
      for (int card = 0; card < 3; ++card) ClaimIfComplete(fmt::format("HUDQuest/questComponents{}", card));
      SeatSpareCards();
      Work();
      // Loops over a copy, because Pursue plays the game on and the active orders may change
      // meanwhile.
      for (const int order : std::array(User().QuestActiveOrders)) {
        if (const auto* quest = QuestSystem::RowOf(order)) Pursue(*quest);
      }
    }
  }

  void GoThroughTheClear() {
    GoNext();
    Press("PopupLevelUp/closeBtn");
    Press("Reward/closeBtn");
    PlayScratchGame();
    HearOutTheChief();
    Wait(2);
    ClosePopups();
  }

 private:
  static std::string Node(int room, std::string_view name) { return fmt::format("{}/{}", room, name); }

  void ClaimIfComplete(const std::string& card) {
    if (!Sees(card + "/Claim")) return;
    Press(card);
    Press("clearBtn");
    Wait(0.5);
    if (IsOpen("PopupReward")) Press("receiveBtn");
    Wait(0.5);
    ClosePopups();
  }

  void Work() {
    Wait(1);
    for (const auto* row : Quv::StageInfoExtension::GetRooms(User().StageIdx.Get())) {
      const int room = row->object_idx;
      // A closed room has nothing to tap and an automatic one works by itself.
      if (!User().GetRoomData(room)->IsOpend || User().isRoomAuto(room)) continue;
      Reach(Node(room, "btnSlot"));
    }
  }

  // A purchase that cannot be afforded only brings up a message.
  void Buy(const std::string& button) {
    // The slot popup may already be open from the tap before, and then the button behind it cannot
    // be reached.
    if (!Sees("AddSlotBtn")) Reach(button);
    Wait(0.3);
    if (Sees("AddSlotBtn")) Press("AddSlotBtn");
    Wait(0.3);
    UntilTrue([] { return !Screens().IsLocked(); }, "the presentation to end");
    ClosePopups();
  }

  void Open(const RoomData& room) {
    Reach(Node(room.RoomIndex, "btnOpen"));
    // The reference shows the live record, so this tells whether the purchase went through;
    // without the money no popup for a new room comes.
    if (room.IsOpend) Press("PopupNewRoom/closeBtn");
    Wait(2);
    ClosePopups();
  }

  void Upgrade(int room) {
    const RoomData& record = *User().GetRoomData(room);
    // Level and money are read again after each purchase, so the loop stops at the first price
    // that is too high.
    while (record.IsOpend && User().Money.Get() >= BuffedRoomLevel(room, record.Level)->UpgradePrice) {
      Buy(fmt::format("Panel{}/UgradeBtn", room));
    }
  }

  // Through the save: the card screens have journeys of their own.
  void SeatSpareCards() {
    for (const ManagerData& card : User().ManagerData) {
      const auto holds = [&card](const auto& room) {
        return std::ranges::count(room.second.Seats(), card.ManagerIdx) > 0;
      };
      for (const auto& [idx, room] : User().CurRooms()) {
        const bool fits = Tables::GetTable<Quv::RoomInfo>().GetData(idx).card_type ==
                          Tables::GetTable<Quv::Card>().GetData(card.ManagerIdx).type;
        // A seat is given when the types match, the room's first seat is free and no room holds
        // the card yet.
        if (fits && room.IsOpend && room.FreeSeat() == 1 && std::ranges::none_of(User().CurRooms(), holds)) {
          User().EquipManager(idx, card.ManagerIdx);
          Relaunch();
          // Returns after one card: the relaunch loads the user data anew, so neither loop may go
          // on over the old records. Further cards are seated in later rounds.
          return ClosePopups();
        }
      }
    }
  }

  // Opens the first closed room if there is one, then spends on the quest itself. A quest that
  // names no room raises the lowest one: with levels 4, 2 and 3 the second room is chosen.
  void Pursue(const Quv::StageQuestData& quest) {
    if (QuestSystem::RecordOf(quest.order)->QvProperty.Get() >= quest.quest_value) return;
    int lowest = kBus;
    for (const auto* row : Quv::StageInfoExtension::GetRooms(quest.stage)) {
      const RoomData& room = *User().GetRoomData(row->object_idx);
      if (!room.IsOpend) {
        Open(room);
        break;
      }
      if (room.Level < User().GetRoomData(lowest)->Level) lowest = room.RoomIndex;
    }
    if (quest.quest_type == QuestSystem::ExtraSlotsInRoom || quest.quest_type == QuestSystem::ExtraSlots) {
      if (User().GetRoomData(kSaw)->IsOpend) Buy(Node(kSaw, "btnAddSlot"));
    } else {
      Upgrade(quest.quest_type == QuestSystem::RoomLevel ? quest.quest_object_idx : lowest);
    }
  }
};

TEST_F(FirstStages, TapsLeadFromANewGameToStage3WithEveryRewardPaid) {
  LaunchAtStage(1);
  BigInt gems;
  const auto count = [&gems](const auto& row) {
    if (row.reward_type == Config::Currency && row.reward_idx == Config::CASH_ITEM_IDX) {
      gems += row.reward_value;
    }
  };
  for (int stage = 1; stage <= 2; ++stage) {
    ASSERT_NO_FATAL_FAILURE(PlayUntilCleared());
    // Counted before the clear, which resets the quests and with them the marks of what was
    // received.
    for (const QuestData& quest : User().QuestData) {
      if (quest.ReceviedReward) count(*QuestSystem::RowOf(quest.QuestOrder));
    }
    count(Tables::GetTable<Quv::StageClear>().GetData(stage));
    GoThroughTheClear();
  }
  Relaunch();
  EXPECT_EQ(User().StageIdx.Get(), 3);
  EXPECT_EQ(User().Cash.Get(), gems);
  EXPECT_EQ(User().GetItemData(Config::GOLD_KEY_ITEM_IDX)->Count, 1);
}

}  // namespace
}  // namespace cellworks
