/*
 * Checks what the player state keeps across a crash, a quit and a start from an edited or damaged
 * save. A test launches the game at a stage, changes the state through User(), ends the run and
 * reads the state of the next one. Ending it with Crash shows what was already on disk, while Quit
 * also takes in what the game saves on its way out. Between runs the tests change MasterNew.db
 * with plain SQL, and for the time limits they also move the clock and the remote values. The long
 * tables of damages hold one reason each for refusing a save, beside the few oddities that are
 * read without complaint.
 */
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <map>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "cards/draws/PopupGacha.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "data/StageUpgradeExtension.h"
#include "data/Tables.h"
#include "driver/Staging.h"
#include "events/EventManager.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "platform/Files.h"
#include "shop/ShopSystem.h"
#include "state/RoomLevels.h"
#include "state/SaveReach.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "state/save/Sqlite.h"
#include "support/Journey.h"
#include "world/InGameBase.h"

namespace cellworks {
namespace {

using Quv::Tables;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int kDoor = 30101;
constexpr int kBus = 33101;
// The card after it, kCard + 1, serves as a second card that the player does not own at the start.
constexpr int kCard = 41101;

class PlayerState : public Journey {
 protected:
  // Ends the run with Kill instead of Quit and starts the next one on the same data folder. What a
  // test reads after it must have been saved at the time of the change.
  void Crash() {
    Kill();
    Launch();
    ClosePopups();
  }
  void Sql(const std::string& statements) const {
    // Opened without the create flag, so a wrong path throws instead of leaving an empty database
    // there. The connection closes with the statement.
    SQLite::Database(DataFile("MasterNew.db"), SQLite::OPEN_READWRITE).exec(statements);
  }
  // A pool that always gives two copies of `card`.
  static int PoolOf(int card) {
    // The pool has a single row, so the draw has one outcome whatever the dice say. It takes the
    // card's own index as its group, which keeps the pools of two cards apart. With a value of 2,
    // three draws give six copies.
    Tables::EditTable<Quv::RandomGroup>().Add(
        {.group = card, .reward_type = Config::Card, .reward_idx = card, .reward_value = 2, .ratio = 1});
    return card;
  }
  // A digest of every file of a folder, by name.
  static std::map<std::string, size_t> FilesOf(const std::string& folder) {
    std::map<std::string, size_t> files;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
      // Only equality counts, so a hash of the bytes will do. A file that cannot be read counts as
      // an empty one. Names are keys too, so a file that appears or goes away also makes two
      // digests differ.
      files[file.path().filename()] = std::hash<std::string>{}(platform::ReadFile(file.path()).value_or(""));
    }
    return files;
  }
  static int Copies(int card) {
    // ManagerCount leaves out the first copy: a card granted once has 0 there. A card that is not
    // owned has no row and gives 0 copies.
    return User().GetManagerData(card) ? User().GetManagerData(card)->ManagerCount + 1 : 0;
  }
};

TEST_F(PlayerState, EveryGrantIsSavedWholeOrSaturatedAndMirrorsWaitForTheirRefresh) {
  LaunchAtStage(2);
  // 10^24, which is past 64 bits. Currencies kept as BigInt must hold it in full, and those kept
  // as int must stop at INT_MAX.
  const BigInt huge = *BigInt::Parse("1000000000000000000000000");
  for (const int currency : {10101, 10201, 10301, 10401, 10501, 19001}) {
    User().SetReward(Config::Currency, currency, huge, false);
  }
  // The gems already stand at INT_MAX, so one more has to leave them there and not wrap to a
  // negative number. The mirror still shows 0, as neither the grant nor this call refreshes it.
  User().EarnCash(1);
  EXPECT_EQ(User().UICash.Get(), 0);
  // Spending refreshes the mirror at once, and it shows the full stock less one. That also proves
  // that the hotdogs had stopped at INT_MAX.
  User().ConsumHotDog(1);
  EXPECT_EQ(User().UIHotdog.Get(), INT_MAX - 1);
  User().SetReward(Config::Item, 50001, 3);
  User().SetReward(Config::Card, kCard, 3);
  // A negative grant takes copies away: 3 - 1 leaves the 2 that are expected after the crash.
  User().SetReward(Config::Card, kCard, -1);
  // Neither an index that is no card nor a grant of zero copies may leave a row behind.
  User().SetReward(Config::Card, 7, 1);
  User().SetReward(Config::Card, kCard + 1, 0);

  // There is no quit in between, so each value below comes from a save made by the grant itself.
  Crash();
  EXPECT_EQ(User().Money.Get(), huge);
  EXPECT_EQ(User().RouletteCoin.Get(), huge);
  EXPECT_EQ(User().EvtRouletteCoin.Get(), huge);
  EXPECT_EQ(User().EventMainQuestValue.Get(), 0);
  EXPECT_EQ(User().Cash.Get(), INT_MAX);
  EXPECT_EQ(User().GetItemData(50001)->Count, 3);
  EXPECT_EQ(Copies(kCard), 2);
  EXPECT_EQ(Copies(7), 0) << "not a card";
  EXPECT_EQ(Copies(kCard + 1), 0) << "no copy";
}

TEST_F(PlayerState, TheEndOfAnEventForgetsItsTimeOfLeavingAndNeedsNoRoomMap) {
  LaunchAtStage(1);
  // The flag is set by hand and no event is entered, which is why there is no stage data of an
  // event. ClearEventData has to cope with that.
  GameRoot::isEventMode = true;
  User().SetUserLastLoginTime(TimeSystem::GetCurTime().AddDays(-1));
  ASSERT_FALSE(User().EvtStageData);
  User().ClearEventData();
  // Yesterday's time of leaving is gone, and the current time is given in its place.
  EXPECT_EQ(User().GetUserLastLoginTime(), TimeSystem::GetCurTime());
  // The flag is static and would carry over into the next test.
  GameRoot::isEventMode = false;
}

// Older files mark an event never entered with 0, and a cleared one with -1: the game holds both as -1, and
// saves the mark back as it read it until it clears an event.
TEST_F(PlayerState, TheMarkOfNoEventEnteredIsSavedAsItWasReadUntilAnEventIsCleared) {
  LaunchAtStage(1);
  // Saves the row on demand and reads it through a connection of its own, so the result is what is
  // on disk and not what the game holds.
  const auto saved = [this] {
    User().Save(SaveDataType::EventUserData);
    return SQLite::Database(DataFile("MasterNew.db"), SQLite::OPEN_READONLY)
        .execAndGet("SELECT EventIdx FROM EventUserData")
        .getInt();
  };
  EXPECT_EQ(saved(), -1);
  Sql("UPDATE EventUserData SET EventIdx = 0");
  // A quit here could save the mark in memory over the 0 that was just put in the file.
  Crash();
  EXPECT_EQ(User().EventIdx.Get(), -1);
  // Memory says -1 and the file gets 0 again: the state remembers how the mark was written.
  EXPECT_EQ(saved(), 0);
  User().EventIdx.Set(1);
  EXPECT_EQ(saved(), 1);
  // Clearing ends that memory, so from here on the mark is saved as -1.
  User().ClearEventData();
  EXPECT_EQ(User().EventIdx.Get(), -1);
  EXPECT_EQ(saved(), -1);
}

TEST_F(PlayerState, NoSaveHoldsABusLoadTwice) {
  LaunchAtStage(1);
  User().EarnStoreMoney(100);
  User().AddInBusMoney(70);
  // The sum of both amounts as they stand on disk. Money that moves from the store to the player
  // may change neither the sum nor, at any moment, be counted in both or in none. SQLite adds the
  // text columns as numbers.
  const auto saved = [this] {
    return SQLite::Database(DataFile("MasterNew.db"))
        .execAndGet("SELECT Money + StoreMoney FROM UserData")
        .getInt();
  };
  const int total = saved();
  const Subscriptions watch;
  // Runs in the middle of RemoveInBusMoney, at the moment the store's money changes. With 70 on
  // the bus, a save made between the two halves of the move would show a sum that is 70 off.
  User().StoreMoney.OnChange(watch, [&] { EXPECT_EQ(saved(), total); });
  User().RemoveInBusMoney();
  // The load has reached the player, and the mirror shows it without a further call.
  EXPECT_EQ(User().UIMoney.Get(), 70);
  EXPECT_EQ(saved(), total);
}

TEST_F(PlayerState, ADebtIsPaidExactlyOnceByItsHolderOrByTheQuit) {
  LaunchAtStage(2);
  // The amounts 1, 10, 100 are chosen so that the digits of the sum tell which debts were paid.
  const OwedGrant settled = User().OweReward(Config::Currency, Config::CASH_ITEM_IDX, 1);
  const OwedGrant claimed = User().OweReward(Config::Currency, Config::CASH_ITEM_IDX, 10);
  // Nobody keeps the handle of this debt or of the next one, so paying them is left to the quit.
  User().OweReward(Config::Currency, Config::CASH_ITEM_IDX, 100);
  User().OweReward(Config::Gacha, PoolOf(kCard), 3);
  settled.Settle();
  // Settle pays the debt itself, and a second call must do nothing.
  settled.Settle();
  // Claim only takes the debt off the books and tells the caller whether it was still open. The 10
  // gems are never paid here, because the holder would have to do that after a true result.
  EXPECT_TRUE(claimed.Claim());
  EXPECT_FALSE(claimed.Claim());
  EXPECT_EQ(User().Cash.Get(), 1);

  Relaunch();
  // 1 + 100. A sum of 111 would mean that the claimed debt was paid as well.
  EXPECT_EQ(User().Cash.Get(), 101);
  // Three draws of two copies each.
  EXPECT_EQ(Copies(kCard), 6);
}

TEST_F(PlayerState, AKillKeepsWhatIsOwedAndTheNextStartGrantsItOnceToItsOwnMode) {
  // Sets the gems to a known 10, from which the sums below are counted.
  LaunchAtStage(6, [] { User().Cash.Set(10); });
  const int hotdogs = User().Hotdog.Get();
  const int quest = User().QuestData.begin()->QuestOrder;
  // The price and what it buys go into one save. Saved apart, a kill in between could take the 5
  // gems and owe nothing, or owe the rewards for free.
  User().SaveTogether([&] {
    User().ConsumCash(5);
    User().OweReward(Config::Currency, Config::CASH_ITEM_IDX, 100);
    User().OweReward(Config::Gacha, PoolOf(kCard), 3);
    User().OweQuestMark(quest);
  });
  // Claimed before the crash, so it must not come back: 1105 gems below would mean that the claim
  // had not reached the disk.
  EXPECT_TRUE(User().OweReward(Config::Currency, Config::CASH_ITEM_IDX, 1000).Claim());
  EnterEvent();
  // Owed while the event is on, so it belongs to the event's own hotdogs even though the next
  // start is in the normal game.
  User().OweReward(Config::Currency, Config::EVENT_HOTDOG_ITEM_IDX, 31);
  PopupGacha::Owe({{kCard + 1, 4}});

  // The second start finds the debts already paid. If paying did not remove them from the file,
  // the gems would stand at 205.
  for (int start = 0; start < 2; ++start) {
    Crash();
    EXPECT_FALSE(GameRoot::isEventMode);
    // 10 - 5 + 100.
    EXPECT_EQ(User().Cash.Get(), 105);
    EXPECT_EQ(Copies(kCard), 6);
    EXPECT_TRUE(
        User().QuestData.Find([&](const QuestData& q) { return q.QuestOrder == quest; })->ReceviedReward);
    // The normal game's hotdogs are untouched by the event's 31.
    EXPECT_EQ(User().Hotdog.Get(), hotdogs);
    EXPECT_EQ(User().GetEventHotdogCnt(), 31);
    // Four copies owed are stored as 3, since the count leaves out the first one. They lie in the
    // event's card list and not in the normal one.
    EXPECT_EQ(User()
                  .EvtManagerData.Find([](const ManagerData& card) { return card.ManagerIdx == kCard + 1; })
                  ->ManagerCount,
              3);
  }
}

TEST_F(PlayerState, AQuestMarkOwedOnAStageThatHasBeenLeftMarksNothing) {
  LaunchAtStage(2);
  // The next stage has a quest of the same order, as the lookup at the end relies on. A mark kept
  // by the order alone would hit that one.
  const int quest = User().QuestData.begin()->QuestOrder;
  User().OweQuestMark(quest);
  // Leaves stage 2 while the debt is still open.
  ASSERT_TRUE(InGameBase::Instance().ClearGame());
  Crash();
  ASSERT_EQ(User().StageIdx.Get(), 3);
  EXPECT_FALSE(
      User().QuestData.Find([&](const QuestData& q) { return q.QuestOrder == quest; })->ReceviedReward);
}

TEST_F(PlayerState, ASecondGachaRewardWaitsItsTurn) {
  LaunchAtStage(2);
  // Both rewards are granted before the first box has opened, so the second has to queue and must
  // not replace the first.
  for (const int card : {kCard, kCard + 1}) User().SetReward(Config::Gacha, PoolOf(card), 1);
  for (const int card : {kCard, kCard + 1}) {
    Wait(1);
    const auto box = Quv::UISystem::Instance().GetUI<PopupGacha>();
    ASSERT_TRUE(box->IsShown());
    EXPECT_EQ(box->RandomGroupDatas.at(0).ItemIdx, card);
    // The copies are not granted yet while the box is on show.
    EXPECT_EQ(Copies(card), 0);
    // Closing grants the cards and frees the place for the next box, which the following round
    // finds after its wait.
    box->Close();
    EXPECT_EQ(Copies(card), 2);
  }
}

TEST_F(PlayerState, LevelsAreBoughtAtTheirSumAndASenselessTargetIsFree) {
  LaunchAtStage(2);
  const Ref<RoomData> door = User().GetRoomData(kDoor);
  // 10^200, so much that no price here can run it dry and a refusal cannot be down to lack of
  // money.
  const BigInt plenty = *BigInt::Parse("1" + std::string(200, '0'));
  User().EarnMoney(plenty);
  // None of these targets is a rise within the curve: 0 and 1 are not above the current level, and
  // the last is one past the highest. Each must leave money and level as they are.
  for (const int target : {0, 1, Quv::StageUpgradeExtension::GetMaxLevel() + 1}) door->IncreaseLevel(target);
  EXPECT_EQ(User().Money.Get(), plenty);
  EXPECT_EQ(door->Level, 1);

  // Going from level 1 to 3 takes two steps, and each is priced by the level it starts from: the
  // price at 1 plus the price at 2. The price at 3 is not part of it.
  const BigInt price = BuffedRoomLevel(kDoor, 1)->UpgradePrice + BuffedRoomLevel(kDoor, 2)->UpgradePrice;
  door->IncreaseLevel(3);
  // Money and level are both read from disk, so the payment cannot have been saved without the
  // rise.
  Crash();
  EXPECT_EQ(User().Money.Get(), plenty - price);
  EXPECT_EQ(User().GetRoomData(kDoor)->Level, 3);
}

TEST_F(PlayerState, IdleIncomeCountsWholePassagesAndNotTheBussValue) {
  LaunchAtStage(2);
  const auto door = *BuffedRoomLevel(kDoor, 1);
  // One passage takes the time at the door plus the time at the bus.
  const float passage = door.ProductionSpeed + BuffedRoomLevel(kBus, 1)->ProductionSpeed;
  // The cast drops the fraction and one more second is taken off, so the time is surely short of a
  // whole passage and earns nothing.
  EXPECT_EQ(User().GetOfflineValue(static_cast<int>(passage) - 1), 0);
  // Ten and a half passages pay for ten. The door's value alone is multiplied, although the bus
  // adds to the time.
  EXPECT_EQ(User().GetOfflineValue(static_cast<int>(passage * 10.5f)), door.ObjectValue * 10);
}

TEST_F(PlayerState, SeatsCloseUpAndOnlyThoseOfTheOverriddenGatesOutlastALoad) {
  // Both gates are put at 20, far above stage 2, and the remote source then lowers only the second
  // one to 2. After a load the second slot is therefore open and the third is not.
  EditSheet("ContentsOpen", "jailer_2nd_slot", "value", "20");
  EditSheet("ContentsOpen", "jailer_3rd_slot", "value", "20");
  platform::ReplaceFile(scratch.File("remote.json"), R"({"jailer_2nd_slot": 2})");
  // fmt turns the doubled braces into single ones, so the setting reads as a JSON object with the
  // path of the remote file. It has to be in place before the launch.
  UseSettings(fmt::format(R"({{"remote_config": "{}"}})", scratch.File("remote.json")));
  LaunchAtStage(2);
  constexpr int kThird = 41201;
  for (const int card : {kCard, kCard + 1, kThird}) {
    User().SetReward(Config::Card, card, 1);
    // All three are seated during play, the third too, although its gate is not reached.
    EXPECT_TRUE(User().EquipManager(kDoor, card));
  }
  // The card already sits in this room, so it is not seated a second time.
  EXPECT_FALSE(User().EquipManager(kDoor, kCard));
  User().UnEquipmanager(kDoor, kCard);
  // The two cards behind the freed seat move up, and the empty seat, marked -1, ends up last.
  EXPECT_THAT(User().GetRoomData(kDoor)->Seats(), ElementsAre(kCard + 1, kThird, -1));

  // Fills the third seat again. The crash that follows shows that the load empties it, because its
  // gate still stands at 20, while the second seat stays.
  User().EquipManager(kDoor, kCard);
  Crash();
  EXPECT_THAT(User().GetRoomData(kDoor)->Seats(), ElementsAre(kCard + 1, kThird, -1));
}

TEST_F(PlayerState, JackpotRetriesTakeTicketsThenGemsAndRefillOnceADay) {
  EditSheet("Define", "jackpot_retry_chance", "value", "2");
  // The small numbers keep the sums easy to follow: two paid retries cost 20 of the 100 gems,
  // which leaves the 80 below.
  EditSheet("Define", "jackpot_retry_gem_cost", "value", "10");
  EditSheet("EventPass", "2", "reward_value", "3");
  LaunchAtStage(2, [] {
    User().Cash.Set(100);
    // The premium pass is held through the purchase key of its shop row. The tickets of the daily
    // refill below depend on it.
    User().BuyInappIds.Add(
        Tables::GetTable<Quv::ShopVIP>().GetData(ShopSystem::kPremiumPassRow).purchase_key);
  });
  // The tickets are the event's, which holds rows only once it is entered.
  User().EventIdx.Set(GameRoot::Instance().EventManager.OpendEvent());
  ASSERT_GT(User().EventIdx.Get(), 0);
  // A single ticket, so that the first retry uses it up and the next one has to turn to the gems.
  User().SetEventReward(true, Config::Item, Config::JACKPOT_TICKET, 1);
  // The result tells what was paid with: 1 is a ticket, 2 is gems and 0 is no retry. The ticket
  // does not count against the two chances of the day, so two gem retries follow it and only the
  // fourth call is refused.
  for (const int paidWith : {1, 2, 2, 0}) EXPECT_EQ(User().RetryJackpot(), paidWith);
  EXPECT_EQ(User().Cash.Get(), 80);

  // Three days away still bring one refill: 3 tickets and not 9.
  clock.Advance(TimeSpan::FromDays(3));
  // The second round comes after a restart on the same day, and 6 tickets there would mean that
  // the refill was given twice.
  for (int start = 0; start < 2; ++start) {
    EXPECT_TRUE(User().CheckEnableRetryJackpot());
    EXPECT_EQ(User().JackpotTicketCnt(), 3);
    Crash();
  }
}

TEST_F(PlayerState, ADamagedSaveIsPlayedAsFarAsItGoesButNeverWrittenAndThePlayerIsToldOnce) {
  // One way to change the played save, and what the game should make of it. A row without SQL
  // stands for the file cut to one byte, which no statement could do. Without `reads` the save
  // counts as damaged; with it, the save is accepted and written again.
  struct Damage {
    const char* name;
    std::string sql;
    // What the player state holds of the 9 gems that were saved.
    int cash = 9;
    // A list that only records what was shown or done reads without what the game does not know, and
    // saves so: the column as it is saved again.
    std::optional<std::pair<const char*, const char*>> reads;
  };
  const auto amountOf = [](int megabytes) {
    // hex writes two digits for each byte, so 500,000 bytes for each megabyte give a million
    // digits, all turned into 7.
    return fmt::format("replace(hex(zeroblob({})), '0', '7')", megabytes * 500'000);
  };
  // The table made again with its rows, `column` declared as `declaration` and the others as the game does.
  const auto redefined = [](std::string_view table, std::string_view column, std::string_view declaration) {
    const auto all = SaveTables::Get().All();
    const auto own = std::ranges::find(all, table, &platform::RecordTable::name);
    std::string columns;
    // Keeps the columns in the game's order, because the rows are copied with SELECT * and land by
    // position. For RoomData and Level this gives "Level" integer check (Level < 10000) among
    // otherwise unchanged columns.
    for (const platform::RecordColumn& each : own->columns) {
      columns += fmt::format("{}\"{}\" {}", columns.empty() ? "" : ", ", each.name,
                             each.name == column ? declaration : each.type);
    }
    return fmt::format(
        "CREATE TABLE Rebuilt ({1}); INSERT INTO Rebuilt SELECT * FROM {0}; DROP TABLE {0}; "
        "ALTER TABLE Rebuilt RENAME TO {0}",
        table, columns);
  };
  // The names become folder names below, so each has to be unique and without a slash. A cash of 0
  // marks the rows whose gems cannot be taken from the file: there is no player, or the number is
  // negative or past 32 bits. Limits hold for sums as well as for single rows: fifty debts of
  // 2,000 gems come to 100,000 and are refused. A few rows with `reads` stand beside close
  // relatives that fail, such as the event with all its rooms next to the one with some missing.
  const Damage damages[] = {
      {"text for an amount", "UPDATE UserData SET Money = 'lots'"},
      {"an amount of a megabyte", "UPDATE UserData SET Money = " + amountOf(1)},
      {"an amount of ten megabytes", "UPDATE QuestData SET QuestValue = " + amountOf(10)},
      {"a card level of 10^12", "INSERT INTO ManagerData VALUES (45101, 0, 1000000000000, 0)"},
      {"a negative card level", "INSERT INTO EventManagerData VALUES (41101, 0, -1)"},
      {"a card at level 0", "INSERT INTO ManagerData VALUES (41102, 5, 0, 0)"},
      {"a card past its curve", "INSERT INTO ManagerData VALUES (41102, 5000, 16, 0)"},
      {"a stake-out card past its own curve", "INSERT INTO ManagerData VALUES (45101, 5000, 11, 0)"},
      {"a card with fewer copies than its level took", "INSERT INTO ManagerData VALUES (41102, 1, 4, 0)"},
      {"a card of no row", "INSERT INTO ManagerData VALUES (41999, 0, 1, 0)"},
      {"a seat with a card of no row", "UPDATE RoomData SET Manager = 41999"},
      {"stage -1", "UPDATE UserData SET StageIdx = -1"},
      {"stage INT_MIN", "UPDATE UserData SET StageIdx = -2147483648"},
      {"stage 999999", "UPDATE UserData SET StageIdx = 999999"},
      {"no stage", "UPDATE UserData SET StageIdx = NULL"},
      {"stage 0", "UPDATE UserData SET StageIdx = 0"},
      {"an event's stage", "UPDATE UserData SET StageIdx = 101"},
      {"a room level of -2^63", "UPDATE RoomData SET Level = -9223372036854775808"},
      {"a room past its curve", "UPDATE RoomData SET Level = 9999"},
      {"a room of another stage", "UPDATE RoomData SET RoomIndex = 39999 WHERE rowid = 1"},
      {"the wheel past its curve", "UPDATE EventRouletteData SET Level = 11"},
      {"spins past any price", "UPDATE EventRouletteData SET RouletteCnt = 99999"},
      {"an ability past its curve", "INSERT INTO AbilityData VALUES (1, 11)"},
      {"an ability at level 0",
       "DELETE FROM AbilityData WHERE AbilityIdx = 1; INSERT INTO AbilityData VALUES (1, 0)"},
      {"a moment of yield on a card that yields nothing",
       "INSERT INTO ManagerData VALUES (41102, 0, 1, 638000000000000000)"},
      {"an item of no row", "INSERT INTO ItemData VALUES (59999, 1)"},
      {"a quest of no row", "INSERT INTO QuestData VALUES (999, '0', 0)"},
      {"a quest that adds up, claimed short of its target",
       "UPDATE QuestData SET ReceviedReward = 1, QuestValue = '229999999' WHERE QuestOrder = 3"},
      {"active quests of no row", "UPDATE UserData SET QuestActiveOrder = '9999;9998;9997'"},
      {"active quests of zero", "UPDATE UserData SET QuestActiveOrder = '0;0;0'"},
      {"negative active quests", "UPDATE UserData SET QuestActiveOrder = '-1;-5;-7'"},
      {"one quest active thrice", "UPDATE UserData SET QuestActiveOrder = '1;1;1'"},
      {"an event of no row", "UPDATE EventUserData SET EventIdx = 265"},
      {"a ladder past its steps", "UPDATE EventUserData SET MainEventQuestLv = 21"},
      {"a negative exchange count", "INSERT INTO ExchangeData VALUES (1, 1001, -5, 0, 0, 0)"},
      {"an exchange of no row", "INSERT INTO ExchangeData VALUES (1, 9999, 0, 0, 0, 0)"},
      {"a package of no row", "INSERT INTO PackageData VALUES (79999, 0, 0, 0, 0)"},
      {"a package with a group of another's", "INSERT INTO PackageData VALUES (70001, 3, 0, 0, 0)"},
      {"a package bought past its limit", "INSERT INTO PackageData VALUES (70002, 3, 0, 2, 0)"},
      {"a package bought without its product",
       "DELETE FROM PackageData WHERE PackageIdx = 70001; INSERT INTO PackageData VALUES (70001, 1, "
       "638000000000000000, 1, 638000000000000000); UPDATE UserData SET BuyInappIDs = ''"},
      {"an exchange of neither type", "INSERT INTO ExchangeData VALUES (3, 1001, 30, 0, 0, 0)"},
      {"a hotdog exchange as a card one", "INSERT INTO ExchangeData VALUES (2, 1001, 30, 0, 0, 0)"},
      {"an exchange paying more than its offer", "INSERT INTO ExchangeData VALUES (1, 1001, 31, 0, 0, 0)"},
      {"an exchange prize of another pool", "INSERT INTO ExchangeData VALUES (2, 1002, 1, 45101, 2, 0)"},
      {"an exchange prize of another type", "INSERT INTO ExchangeData VALUES (2, 1002, 1, 41201, 4, 0)"},
      {"a hotdog exchange with a prize", "INSERT INTO ExchangeData VALUES (1, 1001, 30, 41201, 2, 0)"},
      {"a wheel that no event names", "UPDATE EventRouletteData SET RouletteIdx = 39902"},
      {"fewer jackpot spins than the level's",
       "UPDATE EventRouletteData SET RouletteCnt = 5, JackPotCheckCnt = 4"},
      {"more jackpot spins than any price allows", "UPDATE EventRouletteData SET JackPotCheckCnt = 1000000"},
      {"a room without slots", "UPDATE RoomData SET SlotCount = 0"},
      {"a room past its last slot", "UPDATE RoomData SET SlotCount = 5"},
      {"a piece's reward taken twice", "INSERT INTO BookData VALUES (1, 1, 2, 0)"},
      {"a debt of no prize pool", "INSERT INTO OwedData VALUES (1, 0, 5, 99999, '1')"},
      {"a debt of no time warp", "INSERT INTO OwedData VALUES (1, 0, 6, 99, '1')"},
      // A time warp is owed as the money it pays, and a box as its cards.
      {"a debt of a time warp", "INSERT INTO OwedData VALUES (1, 0, 6, 1, '1')"},
      {"a debt of a box", "INSERT INTO OwedData VALUES (1, 0, 3, 60002, '1')"},
      {"a debt of 2^31 - 1 draws", "INSERT INTO OwedData VALUES (1, 0, 5, 101, '2147483647')"},
      {"a debt of negative money", "INSERT INTO OwedData VALUES (1, 1, 1, 19101, '-999999999999')"},
      {"a debt of no card", "INSERT INTO OwedData VALUES (1, 0, 2, 41101, '0')"},
      {"fifty debts of 99,999 cards",
       "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 50) "
       "INSERT INTO OwedData SELECT k, 0, 2, 41101, '99999' FROM n"},
      {"a closed room past its first level",
       "UPDATE RoomData SET IsOpend = 0, Level = 2, SlotCount = 1, Manager = -1, Manager2 = -1, Manager3 = "
       "-1 "
       "WHERE rowid = (SELECT max(rowid) FROM RoomData)"},
      {"a closed room with a slot bought",
       "UPDATE RoomData SET IsOpend = 0, Level = 1, SlotCount = 2, Manager = -1, Manager2 = -1, Manager3 = "
       "-1 "
       "WHERE rowid = (SELECT max(rowid) FROM RoomData)"},
      {"a closed room with a card seated",
       "UPDATE RoomData SET IsOpend = 0, Level = 1, SlotCount = 1, Manager = 41101, Manager2 = -1, Manager3 "
       "= -1 "
       "WHERE rowid = (SELECT max(rowid) FROM RoomData); INSERT INTO ManagerData SELECT 41101, 0, 1, 0 "
       "WHERE NOT EXISTS (SELECT * FROM ManagerData WHERE ManagerIdx = 41101)"},
      {"the first room closed as it is made, which its stage builds open",
       "UPDATE RoomData SET IsOpend = 0, Level = 1, SlotCount = 1, Manager = -1, Manager2 = -1, Manager3 = "
       "-1 "
       "WHERE RoomIndex = 30101"},
      {"a seat of a card not owned",
       "DELETE FROM ManagerData WHERE ManagerIdx = 41401; UPDATE RoomData SET Manager = 41401 WHERE rowid = "
       "(SELECT min(rowid) FROM RoomData WHERE IsOpend = 1)"},
      {"one card in two rooms",
       "INSERT INTO ManagerData SELECT 41401, 0, 1, 0 WHERE NOT EXISTS (SELECT * FROM ManagerData WHERE "
       "ManagerIdx = 41401); UPDATE RoomData SET Manager = 41401 WHERE IsOpend = 1"},
      {"one card in a room of the event and on its wheel",
       "INSERT INTO EventManagerData VALUES (41401, 0, 1); UPDATE EventRouletteData SET Manager = 41401; "
       "INSERT INTO EventRoomData VALUES (30101, 1, 1, 1, 41401, -1, -1)"},
      {"a card of the normal game on the event's wheel", "UPDATE EventRouletteData SET Manager = 41101"},
      {"a room of the stage missing", "DELETE FROM RoomData WHERE rowid = (SELECT max(rowid) FROM RoomData)"},
      {"an event entered with a room of its stage missing",
       "UPDATE EventUserData SET EventIdx = 3; DELETE FROM EventRoomData; INSERT INTO EventRoomData VALUES "
       "(30101, 1, 1, 1, -1, -1, -1), (32301, 0, 1, 1, -1, -1, -1)"},
      {"an event entered with all its rooms",
       "UPDATE EventUserData SET EventIdx = 3; DELETE FROM EventRoomData; INSERT INTO EventRoomData VALUES "
       "(30101, 1, 1, 1, -1, -1, -1), (32301, 0, 1, 1, -1, -1, -1), (32302, 0, 1, 1, -1, -1, -1), "
       "(32303, 0, 1, 1, -1, -1, -1), (32304, 0, 1, 1, -1, -1, -1), (32306, 0, 1, 1, -1, -1, -1), "
       "(33101, 1, 1, 1, -1, -1, -1)",
       9, std::pair{"StageIdx", "12"}},
      {"a room's level counted past 32 bits",
       "DELETE FROM QuestData WHERE QuestOrder = 1; INSERT INTO QuestData VALUES (1, '2147483648', 0)"},
      {"staffed rooms counted as 2^63 - 1",
       "DELETE FROM QuestData WHERE QuestOrder = 8; INSERT INTO QuestData VALUES (8, '9223372036854775807', "
       "0)"},
      {"money spent past 32 bits, which is added up without bound",
       "DELETE FROM QuestData WHERE QuestOrder = 9; INSERT INTO QuestData VALUES (9, '9223372036854775807', "
       "0)",
       9, std::pair{"StageIdx", "12"}},
      {"a card kept twice", "INSERT INTO ManagerData VALUES (41101, 5000, 6, 0), (41101, 5000, 15, 0)"},
      {"an item kept twice", "INSERT INTO ItemData VALUES (50001, 1), (50001, 2)"},
      {"a piece kept twice", "INSERT INTO BookData VALUES (1, 1, 0, 0), (1, 1, 1, 0)"},
      {"an exchange of each type twice",
       "INSERT INTO ExchangeData VALUES (1, 1001, 30, 0, 0, 0), (1, 1001, 30, 0, 0, 0)"},
      {"a debt's row twice", "INSERT INTO OwedData VALUES (7, 0, 1, 10301, '5'), (7, 0, 1, 10301, '5')"},
      {"a debt of both modes", "INSERT INTO OwedData VALUES (7, 0, 1, 10301, '5'), (7, 1, 4, 50001, '1')"},
      {"a time of leaving in the save", "UPDATE UserData SET LastLoginTime = 638000000000000000"},
      {"a time of leaving in the event's row", "UPDATE EventUserData SET LastLoginTime = 638000000000000000"},
      {"a debt of 888,888,888 gems", "INSERT INTO OwedData VALUES (1, 0, 1, 10301, '888888888')"},
      {"a debt of 2^31 - 1 gems", "INSERT INTO OwedData VALUES (1, 0, 1, 10301, '2147483647')"},
      {"a debt of more hotdogs than a grant gives", "INSERT INTO OwedData VALUES (1, 1, 1, 19201, '10000')"},
      {"a debt of more copies than a box gives", "INSERT INTO OwedData VALUES (1, 0, 2, 41102, '41')"},
      {"a debt of more items than a grant gives", "INSERT INTO OwedData VALUES (1, 0, 4, 50001, '26')"},
      {"a debt of more draws than a grant gives", "INSERT INTO OwedData VALUES (1, 0, 5, 101, '21')"},
      {"a debt of draws of a pool that no grant gives", "INSERT INTO OwedData VALUES (1, 0, 5, 201, '1')"},
      {"a debt of id 0", "INSERT INTO OwedData VALUES (0, 0, 1, 10301, '5')"},
      {"a quest mark of no quest", "INSERT INTO OwedData VALUES (1, 0, 0, 999, '12')"},
      {"a quest mark of no stage", "INSERT INTO OwedData VALUES (1, 0, 0, 1, '0')"},
      {"the ladder's rewards taken past its level",
       "UPDATE EventUserData SET EventIdx = 3, MainEventQuestLv = 2, ReceiveMainEventQuestLv = 3"},
      {"the pass's rewards taken past the ladder's level",
       "UPDATE EventUserData SET EventIdx = 3, MainEventQuestLv = 2, ReceiveEventPassLv = 3"},
      {"the pass's rewards taken with no pass held",
       "UPDATE EventUserData SET EventIdx = 3, MainEventQuestLv = 2, ReceiveEventPassLv = 2; "
       "UPDATE UserData SET BuyInappIDs = ''"},
      {"an event cleared with an item of its own kept",
       "UPDATE EventUserData SET EventIdx = -1; INSERT INTO EventItemData VALUES (50101, 1)"},
      {"an event cleared with its money kept", "UPDATE EventUserData SET EventIdx = -1, Money = '1000'"},
      {"an event cleared with a debt of its own kept",
       "UPDATE EventUserData SET EventIdx = -1; INSERT INTO OwedData VALUES (1, 1, 1, 19101, '5')"},
      {"an event cleared with its wheel's level kept",
       "UPDATE EventUserData SET EventIdx = -1; UPDATE EventRouletteData SET RouletteIdx = -1, Level = 3"},
      {"the normal game's rooms gone past its first stage", "DELETE FROM RoomData"},
      {"a package of the event's in the normal game", "INSERT INTO PackageData VALUES (79001, 10, 0, 0, 0)"},
      {"a daily package in the event's",
       "UPDATE EventUserData SET EventIdx = 3; INSERT INTO EventPackageData VALUES (80001, 15, 0, 0, 0)"},
      {"a package of a ladder's level not reached",
       "UPDATE EventUserData SET EventIdx = 3, MainEventQuestLv = 1; "
       "INSERT INTO EventPackageData VALUES (79002, 11, 0, 0, 0)"},
      {"an exchange of the event's in the normal game",
       "INSERT INTO ExchangeData VALUES (1, 1051, 70, 0, 0, 0)"},
      {"a package bought with no moment of its purchase",
       "INSERT INTO PackageData VALUES (70001, 1, 0, 1, 0)"},
      {"a jackpot retry left with no refill",
       "UPDATE EventUserData SET EventIdx = 3, RemainJackPotRetry = 1, ResetRetryCntTime = 0"},
      {"a quest of the stage's list dropped",
       "DELETE FROM QuestData WHERE rowid = (SELECT max(rowid) FROM QuestData WHERE ';' || (SELECT "
       "QuestActiveOrder FROM UserData) || ';' NOT LIKE '%;' || QuestOrder || ';%')"},
      {"a stake-out card seated in a room",
       "UPDATE RoomData SET Manager = 45101 WHERE rowid = (SELECT min(rowid) FROM RoomData WHERE IsOpend = "
       "1); "
       "DELETE FROM ManagerData WHERE ManagerIdx = 45101; INSERT INTO ManagerData VALUES (45101, 0, 1, 1)"},
      {"a card of the event's seated in the normal game",
       "UPDATE RoomData SET Manager = 41198 WHERE rowid = (SELECT min(rowid) FROM RoomData WHERE IsOpend = "
       "1); "
       "DELETE FROM ManagerData WHERE ManagerIdx = 41198; INSERT INTO ManagerData VALUES (41198, 0, 1, 0)"},
      {"a piece of the collection of the stage in play", "INSERT INTO BookData VALUES (2, 2, 0, 0)"},
      {"a world's cat before all its pieces",
       "DELETE FROM BookData WHERE WorldIdx = 1 AND Idx IN (5, 11); INSERT INTO BookData VALUES (1, 11, 0, "
       "0)"},
      {"an offer of a card not owned",
       "DELETE FROM ManagerData WHERE ManagerIdx = 41401; UPDATE RandomCardData SET itemIdx1 = 41401"},
      {"an offer of a card of the event's",
       "DELETE FROM ManagerData WHERE ManagerIdx = 41198; INSERT INTO ManagerData VALUES (41198, 0, 1, 0); "
       "UPDATE RandomCardData SET itemIdx1 = 41198"},
      {"an exchange of a stage not reached", "INSERT INTO ExchangeData VALUES (1, 1201, 260, 0, 0, 0)"},
      {"forty debts of 4,000 gems",
       "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 40) "
       "INSERT INTO OwedData SELECT k, 0, 1, 10301, '4000' FROM n"},
      {"fifty debts of 2,000 gems, each within a grant",
       "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 50) "
       "INSERT INTO OwedData SELECT k, 0, 1, 10301, '2000' FROM n"},
      {"negative gems", "UPDATE UserData SET Cash = -100", 0},
      {"negative money", "UPDATE UserData SET Money = '-5000'"},
      {"minigame coins of -2^31", "UPDATE UserData SET MiniCoin = -2147483648"},
      {"no purchases' list", "UPDATE UserData SET BuyInappIDs = NULL"},
      {"an unknown purchase", "UPDATE UserData SET BuyInappIDs = 'vip;chest_01'"},
      {"a purchase twice", "UPDATE UserData SET BuyInappIDs = 'package_70001;package_70001'"},
      {"a lesson twice", "UPDATE UserData SET Tutorial = Tutorial || ';One'"},
      {"a badge twice", "UPDATE UserData SET GameNotifications = 'RoulettePossible;RoulettePossible'"},
      {"a name that the game does not know twice",
       "UPDATE UserData SET Tutorial = Tutorial || ';Lesson;Lesson'"},
      {"a room opened twice", "UPDATE RoomData SET IsOpend = 2 WHERE rowid = 1"},
      {"a quest's reward taken 7 times", "UPDATE QuestData SET ReceviedReward = 7 WHERE rowid = 1"},
      {"music of -7", "UPDATE OptionData SET BGM = -7"},
      {"a link followed twice", "UPDATE UserData SET isGoGorLink = 2"},
      {"a language that the game has not", "UPDATE UserData SET language = 5"},
      {"gems of 2^32", "UPDATE UserData SET Cash = 4294967296", 0},
      {"3e9 hotdogs", "UPDATE UserData SET Hotdog = 3000000000"},
      {"5e9 minigame coins", "UPDATE UserData SET MiniCoin = 5000000000"},
      {"7e9 hotdogs of the event", "UPDATE EventUserData SET Hotdog = 7000000000"},
      {"an amount with a leading zero", "UPDATE UserData SET Money = '0' || Money"},
      {"an amount of minus zero", "UPDATE QuestData SET QuestValue = '-0'"},
      {"an amount in bytes", "UPDATE UserData SET Money = CAST(Money AS BLOB)"},
      {"active quests with leading zeros",
       "UPDATE UserData SET QuestActiveOrder = '0' || replace(QuestActiveOrder, ';', ';0')"},
      {"no active quests", "UPDATE UserData SET QuestActiveOrder = ''"},
      {"another player id", "UPDATE UserData SET ID = 'Player'"},
      {"a check on a room's level", redefined("RoomData", "Level", "integer check (Level < 10000)")},
      {"a default", redefined("ItemData", "Count", "integer default 0")},
      {"a key", redefined("ItemData", "ItemID", "integer primary key")},
      {"a collation", redefined("QuestData", "QuestValue", "varchar collate nocase")},
      {"a type of its own", redefined("ItemData", "Count", "text")},
      {"a column that takes no NULL", redefined("BookData", "Idx", "integer not null")},
      {"a column of its own that takes no NULL", "ALTER TABLE ItemData ADD Kept integer not null default 0"},
      {"no stage column", "ALTER TABLE UserData DROP COLUMN StageIdx"},
      {"no money column", "ALTER TABLE UserData DROP COLUMN Money"},
      {"no id column", "ALTER TABLE UserData DROP COLUMN ID"},
      {"rooms without levels",
       "CREATE TABLE Rooms AS SELECT RoomIndex, IsOpend, SlotCount, Manager, Manager2, Manager3 FROM "
       "RoomData;"
       "DROP TABLE RoomData; ALTER TABLE Rooms RENAME TO RoomData"},
      {"no table of books", "DROP TABLE BookData"},
      {"a trigger",
       "CREATE TRIGGER Rich AFTER UPDATE ON UserData BEGIN UPDATE UserData SET Cash = 99999; END"},
      {"a view", "CREATE VIEW Rows AS SELECT * FROM RoomData"},
      {"no player", "DELETE FROM UserData", 0},
      {"no player's table", "DROP TABLE UserData", 0},
      {"a file cut to one byte", "", 0},
      {"an unknown badge", "UPDATE UserData SET GameNotifications = 'RoulettePossible;Roulette'", 9,
       std::pair{"instr(';' || GameNotifications || ';', ';Roulette;')", "0"}},
      {"an unknown lesson", "UPDATE UserData SET Tutorial = 'One;Lesson;Two'", 9,
       std::pair{"instr(Tutorial, 'Lesson') || instr(Tutorial, 'One;Two')", "01"}},
      {"a lesson list of a megabyte", "UPDATE UserData SET Tutorial = 'One;' || " + amountOf(1), 9,
       std::pair{"length(Tutorial) < 1000", "1"}},
      {"no lesson past the first stage", "UPDATE UserData SET Tutorial = ''", 9,
       std::pair{"instr(Tutorial, 'One')", "1"}},
  };
  // A player at stage 12 who has played it, so that every table of the normal game has rows.
  options.dataDir = scratch.File("played");
  PrepareSave([] {
    staging::EnterStage(12);
    User().Cash.Set(9);
  });
  // A full run on the prepared save, so that the game itself writes the file that the damages
  // start from.
  Launch();
  ClosePopups();
  Quit();
  const std::string played = options.dataDir;
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    options.dataDir = scratch.File(damage.name);
    // Each damage gets its own copy, so that no row sees what an earlier one did to the file.
    std::filesystem::copy(played, options.dataDir);
    const std::string save = DataFile("MasterNew.db");
    if (damage.sql.empty()) {
      platform::ReplaceFile(save, platform::ReadFile(save).value().substr(0, 1));
    } else {
      Sql(damage.sql);
    }
    // Taken after the damage and before the launch. It is compared once the game has quit, to show
    // that the run wrote to none of these files.
    const auto before = FilesOf(options.dataDir);

    Launch();
    // Checked for both kinds of row: even a damaged save is played with the gems that could be
    // read.
    EXPECT_EQ(User().Cash.Get(), damage.cash);
    // The accepted rows: no error, the same stage and no first lesson again, which rules out that
    // the game quietly began a new player.
    if (damage.reads) {
      EXPECT_THAT(errors, IsEmpty());
      EXPECT_EQ(User().StageIdx.Get(), 12);
      EXPECT_FALSE(GameRoot::Instance().TutorialSystem.IsPlaying("One"));
      ClosePopups();
      Quit();
      const auto& [column, saved] = *damage.reads;
      // For the unknown lesson in "One;Lesson;Two", the first instr gives 0 as the name is gone,
      // and the second gives 1 as its neighbours have closed up, so the text is "01".
      EXPECT_EQ(SQLite::Database(save).execAndGet(fmt::format("SELECT {} FROM UserData", column)).getString(),
                saved);
      // The rest of the loop is about saves that cannot be read.
      continue;
    }
    // Exactly one error, however many faults the save has. The exchange also empties the list, so
    // that the next row starts without it.
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre(HasSubstr("cannot be read")));
    // Nothing read is a new player, whose first lesson waits for the message.
    Until("PopupMessage");
    EXPECT_EQ(Text("PopupMessage/Desc"), Localized("str_popup_desc_not_saving"));
    // The lesson must not talk over the message, even where the game has started a new player.
    EXPECT_FALSE(Sees("TutorialOne/Say"));
    // How much of the save was readable decides whether the state looks like a new player's. The
    // test follows either way, and insists on a new player only for the file cut to one byte.
    const bool newPlayer = GameRoot::Instance().TutorialSystem.IsPlaying("One");
    if (damage.sql.empty()) {
      EXPECT_TRUE(newPlayer);
    }
    Press("PopupMessage/OKBtn");
    // Once the message is closed the waiting lesson starts.
    if (newPlayer) Until("TutorialOne/Say");
    // Earning would normally lead to a save. Here it must neither write nor bring the message up a
    // second time.
    User().EarnCash(1);
    Wait(2);
    EXPECT_FALSE(IsOpen("PopupMessage"));
    Quit();
    // Not the leave time in the preferences either, nor any other file: nothing was saved.
    EXPECT_EQ(FilesOf(options.dataDir), before);
  }
}

TEST_F(PlayerState, AGoodSaveReadsWithTheClockMovedBackOrForward) {
  // Under a raised remote value the boost runs 10 h, and there are more retries and refreshes in a day.
  const std::string remote = scratch.File("remote.json");
  // 36,000 seconds are the 10 hours that the boost below makes full use of.
  platform::ReplaceFile(remote, R"({"2x_boost_time_max": 36000, "jackpot_retry_chance": 9,
                                    "card_reset_ad_count": 20})");
  UseSettings(fmt::format(R"({{"remote_config": "{}"}})", remote));
  LaunchAtStage(8);
  const DateTime played = TimeSystem::GetCurTime();
  const auto ticks = [](DateTime moment) { return std::to_string(moment.ticks); };
  User().SetBoostEndTime(played.AddHours(10));
  // Nothing runs any more after this, so the rows that are written next cannot be overwritten by
  // the game's own save.
  Quit();
  // What play writes at that moment: a free box taken, a package and an exchange begun, retries and
  // refreshes of the raised day, and the next refills.
  const std::string tomorrow = ticks(played.Date().AddDays(1));
  // The package comes with its purchase in BuyInappIDs, since a bought package without its product
  // counts as damage. The three moments are {0} for now, {1} for the next refresh of the cards and
  // {2} for tomorrow.
  Sql(
      fmt::format("UPDATE RandomCardData SET freeBoxTime = {0}, creatTime = {1}, refreshCnt = 20;"
                  "UPDATE EventUserData SET RemainJackPotRetry = 9, ResetRetryCntTime = {2}, "
                  "TicketEarnTime = {2};"
                  "INSERT INTO PackageData VALUES (70002, 3, {0}, 1, {0});"
                  "UPDATE UserData SET BuyInappIDs = 'package_70002';"
                  "INSERT INTO ExchangeData VALUES (1, 1001, 30, 0, 0, {0})",
                  ticks(played), ticks(ShopSystem::NextCardRefresh(played, 0)), tomorrow));

  const auto seconds = [](int value) { return TimeSpan::FromSeconds(value); };
  struct Visit {
    // Counted from the moment of play and not from the visit before.
    TimeSpan moved;
    // The remote source: raised, lowered, giving nothing, or no source at all.
    std::optional<std::string> remote;
  };
  const std::string raised = platform::ReadFile(remote).value();
  const std::string lowered =
      R"({"2x_boost_time_max": 3600, "jackpot_retry_chance": 1, "card_reset_ad_count": 0})";
  // Values that the game does not take, here past 32 bits, leave the table's in force.
  const std::string ignored = R"({"2x_boost_time_max": 4294967296, "card_reset_ad_count": 4294967296})";
  // The order matters, because each visit starts from the save that the one before left behind.
  // The two without a source stand last, as nothing in the loop puts the remote setting back once
  // it has been dropped.
  const Visit visits[] = {
      {TimeSpan::FromHours(-1), ignored},      {TimeSpan::FromHours(-1), raised},
      {TimeSpan::FromHours(-19), raised},      {TimeSpan::FromHours(-28), lowered},
      {TimeSpan::FromDays(-10), lowered},      {TimeSpan::FromDays(-365), "{}"},
      {TimeSpan::FromDays(365), std::nullopt}, {TimeSpan{}, std::nullopt},
  };
  for (const Visit& visit : visits) {
    SCOPED_TRACE(
        fmt::format("{} h, {}", visit.moved.TotalSeconds() / 3600, visit.remote.value_or("no source")));
    // A visit with a source only rewrites the remote file, and the setting still points at it.
    if (visit.remote) {
      platform::ReplaceFile(remote, *visit.remote);
    } else {
      UseSettings("{}");
    }
    const DateTime launched = played + visit.moved;
    clock.Set(launched);
    // Read before the launch, which may already bring the value within its span and save it.
    const int64_t boostSaved =
        SQLite::Database(DataFile("MasterNew.db")).execAndGet("SELECT BoostEndTime FROM UserData").getInt64();
    Launch();
    EXPECT_THAT(std::exchange(errors, {}), IsEmpty());
    EXPECT_EQ(User().StageIdx.Get(), 8);
    // No timer runs or shows longer than its table allows under this run's values, and none is brought
    // nearer than that.
    const DateTime now = TimeSystem::GetCurTime();
    // The least that must be left of the boost: the saved end, or the longest one allowed from the
    // launch if that comes sooner. With an hour allowed, a saved end 9 hours ahead has to stand at
    // no less than 1 hour after the launch. It is counted from the launch because `now` may
    // already be a little later.
    const int64_t boostKept =
        std::min(boostSaved, (launched + seconds(DefineValue("2x_boost_time_max"))).ticks);
    // A boost that has run out by now has no lower bound to check.
    if (boostKept > now.ticks) {
      EXPECT_GE(User().GetBoostEndTime().ticks, boostKept);
    }
    // Together with the check above this pins the end between two bounds: not cut shorter than
    // needed, and not longer than this run allows.
    EXPECT_LE(User().GetBoostEndTime().ticks, (now + seconds(DefineValue("2x_boost_time_max"))).ticks);
    EXPECT_LE(User().RemainBoostTimeProperty.Get(), DefineValue("2x_boost_time_max"));
    EXPECT_LE(GameRoot::Instance().ShopSystem.FreeChestSecondsLeft(), DefineValue("free_chest_cooltime"));
    const RandomCardData& offer = *User().ShopData.randomCardData;
    EXPECT_LE(offer.creatTime.ticks, now.AddHours(ShopSystem::kHoursBetweenRefreshes).ticks);
    // With the lowered value, the 20 refreshes saved on the raised day are more than the shop
    // allows, so the count has to come down.
    EXPECT_LE(offer.refreshCnt, GameRoot::Instance().ShopSystem.card_reset_ad_count);
    EXPECT_LE(User().JackpotRetryNextResetTime().ticks, now.AddDays(1).ticks);
    EXPECT_LE(User().RemainJackpotRetryCnt(), DefineValue("jackpot_retry_chance"));
    // A start that lies ahead of the clock, as after a move back, must have been brought to the
    // present or earlier.
    for (const PackageData& package : User().ShopData.packageDatas)
      EXPECT_LE(package.StartTime.ticks, now.ticks);
    for (const ExchangeData& exchange : User().ExchangeData) EXPECT_LE(exchange.StartTime.ticks, now.ticks);
    // Worked out while the game still runs, and used on the file after the quit.
    const DateTime latestBoost = now + seconds(DefineValue("2x_boost_time_max"));
    ClosePopups();
    Quit();
    // Saved as it was brought within its span.
    EXPECT_LE(
        SQLite::Database(DataFile("MasterNew.db")).execAndGet("SELECT BoostEndTime FROM UserData").getInt64(),
        latestBoost.ticks);
  }
}

// Where the damages above are refused, these values are well formed and only too late or too large
// for the run. They load without an error and are cut to what is allowed.
TEST_F(PlayerState, AMomentOrACountBeyondWhatThisRunAllowsIsPlayedWithinIt) {
  struct Case {
    const char* name;
    std::string sql;
    // The part of a query after SELECT, with its table, so that a case can also ask for a maximum
    // over the rows.
    const char* column;
    // The most that the column may hold once read, from the clock and the values of the run.
    std::function<int64_t()> most;
  };
  // The furthest end that a boost may have, counted from the time of the call.
  const auto boost = [] {
    return TimeSystem::GetCurTime().AddSeconds(DefineValue("2x_boost_time_max")).ticks;
  };
  const auto now = [] { return TimeSystem::GetCurTime().ticks; };
  // 4 January 2077, and the last moment of the calendar.
  const std::string fiftyYearsOn = "655125408000000000";
  const std::string year9999 = std::to_string(DateTime::kMaxTicks);
  // Two kinds of limit appear here. A moment too far ahead may be at most the present, or the
  // longest boost from it, while a count above the day's allowance has to become 0 and not the
  // allowance itself, which would hand out free tries.
  const Case cases[] = {
      {"a boost to the year 9999", "UPDATE UserData SET BoostEndTime = " + year9999,
       "BoostEndTime FROM UserData", boost},
      {"a boost fifty years on", "UPDATE UserData SET BoostEndTime = " + fiftyYearsOn,
       "BoostEndTime FROM UserData", boost},
      {"an ad box fifty years on", "UPDATE RandomCardData SET freeBoxTime = " + fiftyYearsOn,
       "freeBoxTime FROM RandomCardData", now},
      {"an exchange fifty years on",
       "INSERT INTO ExchangeData VALUES (1, 1001, 30, 0, 0, " + fiftyYearsOn + ")",
       "StartTime FROM ExchangeData", now},
      {"a card of the yard fifty years on",
       "UPDATE ManagerData SET earnItemTime = " + year9999 + " WHERE earnItemTime > 0",
       "max(earnItemTime) FROM ManagerData", now},
      // What is left for the day beyond a day's reads as used up.
      {"jackpot retries beyond a day's", "UPDATE EventUserData SET RemainJackPotRetry = 99",
       "RemainJackPotRetry FROM EventUserData", [] { return int64_t{0}; }},
      {"card refreshes beyond a day's", "UPDATE RandomCardData SET refreshCnt = 6",
       "refreshCnt FROM RandomCardData", [] { return int64_t{0}; }},
      // The ability adds refreshes at the player's own level, here none.
      {"card refreshes beyond a day's at the ability's level",
       "DELETE FROM AbilityData WHERE AbilityIdx = 6; UPDATE RandomCardData SET refreshCnt = 3",
       "refreshCnt FROM RandomCardData", [] { return int64_t{0}; }},
  };
  options.dataDir = scratch.File("played");
  LaunchAtStage(8);
  Quit();
  const std::string played = options.dataDir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options.dataDir = scratch.File(c.name);
    // A new copy for each case, so that the cut made in one is not carried into the next.
    std::filesystem::copy(played, options.dataDir);
    Sql(c.sql);
    Launch();
    EXPECT_THAT(std::exchange(errors, {}), IsEmpty());
    // The player's own stage shows that the rest of the save was read, and that the odd value did
    // not start a new game.
    EXPECT_EQ(User().StageIdx.Get(), 8);
    // Asked for while the game is up, so the clock and the table values are those of this run.
    const int64_t most = c.most();
    ClosePopups();
    // The quit saves the state, and the check that follows reads the corrected value from the
    // file.
    Quit();
    EXPECT_LE(
        SQLite::Database(DataFile("MasterNew.db")).execAndGet(fmt::format("SELECT {}", c.column)).getInt64(),
        most);
  }
}

TEST_F(PlayerState, PlayGoesOnAfterAFailedWriteAndTheNextGoodOneCatchesUp) {
  PrepareSave();
  Launch();
  ClosePopups();
  // A file that holds a trigger fails to read, so the disk fills up during play.
  Sql("CREATE TRIGGER full BEFORE INSERT ON ItemData WHEN (SELECT Cash FROM UserData) = 0 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  User().SetReward(Config::Item, 50001, 1);
  // The second grant fails to save just like the first, but only one error is reported for the
  // two.
  User().SetReward(Config::Item, 50001, 1);
  EXPECT_EQ(std::exchange(errors, {}).size(), 1);
  Until("PopupMessage");

  // This save carries the gem, which puts the trigger out of action, and with it the items that
  // the failed writes left out.
  User().EarnCash(1);
  // Has to go before the next start, since a save with a trigger does not read.
  Sql("DROP TRIGGER full");
  Crash();
  // Both grants have reached the disk, although neither could be saved when it was made.
  EXPECT_EQ(User().GetItemData(50001)->Count, 2);
}

}  // namespace
}  // namespace cellworks
