/*
 * Checks SaveFile against real SQLite files in a temporary folder: the schema it writes, the
 * faults it reports, and what survives a failed write or a killed process. A test makes a save
 * through SaveFile::Write, alters it with plain SQL or by replacing its bytes, and reads it back
 * with SaveFile::Read. Write gives a result that converts to true when it fails, so EXPECT_FALSE
 * around it means success. Several tests compare the bytes of the file before and after, to show
 * that reading leaves it alone.
 */
#include "state/save/SaveFile.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "driver/TempFolder.h"
#include "platform/Files.h"
#include "platform/records/Base64.h"
#include "state/save/Sqlite.h"

namespace cellworks {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Stages below 1000, one lesson and one product.
struct Reach : TableReach {
  // WritePlayer's stage 1 lies within this bound, while the 999999 of the damaged save lies beyond
  // it.
  bool HasStage(int stage) const override { return stage < 1000; }
  bool IsLesson(std::string_view key) const override { return key == "One"; }
  bool IsProduct(std::string_view key) const override { return key == "vip"; }
};

class SaveFileTest : public testing::Test {
 protected:
  // A player with `count` gems, and three items of that count.
  static void WritePlayer(Sqlite& sqlite, int count) {
    // Thirty digits do not fit in 64 bits, so the amount comes back unchanged only if it is never
    // held in a machine integer. The quest list has three entries because lists of two and of four
    // count as faults below.
    sqlite.Save(SaveTables::Get().user, UserData{.Money = "123456789012345678901234567890",
                                                 .Cash = count,
                                                 .StageIdx = 1,
                                                 .QuestActiveOrder = "0;0;0"});
    std::vector<ItemData> items(3);
    // The ids run 9, 8, 7, which puts item 8 in the middle of the list. The test of a failed write
    // makes exactly that item fail.
    for (int id = 9; ItemData & item : items) {
      item.ItemID = id--;
      item.Count = count;
    }
    sqlite.SaveCollector(SaveTables::Get().normal.items, items);
  }

  void CreateSave() const {
    // A fatal assertion returns only from this helper: the test is marked as failed, but its body
    // runs on.
    ASSERT_FALSE(SaveFile(path).Write([](Sqlite& sqlite) { WritePlayer(sqlite, 7); }));
  }
  void Sql(const std::string& statements) const {
    // The connection is a temporary that closes at the end of the statement, so SaveFile and Bytes
    // meet a file that no one else holds open.
    SQLite::Database(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec(statements);
  }
  std::string Query(const std::string& query) const {
    // Gives the first column of the first row, and throws when the table does not exist or no row
    // comes back.
    return SQLite::Database(path).execAndGet(query).getString();
  }
  std::string Bytes() const { return platform::ReadFile(path).value(); }

  // Has to stay above path, whose initializer uses it: members are initialized in the order of
  // their declaration.
  const TempFolder folder;
  const std::string path = folder.File(SaveFile::kName);
};

TEST_F(SaveFileTest, KeepsItsFormatAndStandsAloneAfterClosing) {
  CreateSave();
  // The iterator skips the dot entries, so a count of 1 means that the database has no journal or
  // other side file left beside it once it is closed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File(".")), {}), 1);

  // Columns are integers unless marked: $ is varchar and @ is bigint.
  const std::string room = "RoomIndex IsOpend SlotCount Level Manager Manager2 Manager3";
  const std::string quest = "QuestOrder QuestValue$ ReceviedReward";
  const std::string package = "PackageIdx PackagedRewardGroup StartTime@ BuyCount LastPurchaseTime@";
  const std::string exchange =
      "exchangeType exchangeIdx exchangeCount exchangeReward exchangeRewardType StartTime@";
  const std::string offer = "creatTime@ freeBoxTime@ refreshCnt itemIdx1 itemIdx2 itemIdx3";
  // The columns stand in the order of their definition, as the comparison below is of one joined
  // string and a swapped pair would fail it.
  const std::map<std::string, std::string> format{
      {"UserData",
       "ID$ Money$ StoreMoney$ Cash Hotdog MiniCoin RouletteCoin$ isMaxUpgrade language StageIdx "
       "QuestActiveOrder$ BuyInappIDs$ GameNotifications$ Tutorial$ IAPPoint TowerStep LastLoginTime@ "
       "BoostEndTime@ LastSharedTime@ isGetMinigamepenalty isGoGorLink isGoTamLink isGoWispLink isGoFenLink"},
      {"EventUserData",
       "Money$ StoreMoney$ Hotdog RouletteCoin$ MainEventQuestValue$ MainEventQuestLv "
       "ReceiveMainEventQuestLv "
       "ReceiveEventPassLv RemainJackPotRetry EventIdx QuestActiveOrder$ GameNotifications$ LastLoginTime@ "
       "BoostEndTime@ TicketEarnTime@ ResetRetryCntTime@"},
      {"EventRouletteData", "RouletteIdx Level Manager Manager2 Manager3 RouletteCnt JackPotCheckCnt"},
      {"OptionData", "BGM Effect Notifi SlowGraphic"},
      {"BookData", "WorldIdx Idx isReceive earnItemTime@"},
      {"AbilityData", "AbilityIdx AbilityLv"},
      {"ManagerData", "ManagerIdx ManagerCount ManagerLv earnItemTime@"},
      {"EventManagerData", "ManagerIdx ManagerCount ManagerLv"},
      {"ItemData", "ItemID Count"},
      {"EventItemData", "ItemID Count"},
      {"RoomData", room},
      {"EventRoomData", room},
      {"QuestData", quest},
      {"EventQuestData", quest},
      {"PackageData", package},
      {"EventPackageData", package},
      {"ExchangeData", exchange},
      {"EventExchangeData", exchange},
      {"RandomCardData", offer},
      {"EventRandomCardData", offer},
      {"OwedData", "GrantID IsEvent RewardType RewardIdx RewardCnt$"},
  };
  // sqlite_master lists indexes, triggers and views as well as tables, so this also fails if a
  // unique column brings an automatic index with it.
  EXPECT_EQ(Query("SELECT count(*) FROM sqlite_master"), std::to_string(format.size()));
  for (const auto& [table, columns] : format) {
    // Builds the same notation from the file: Money, a varchar, becomes "Money$", and Cash, an
    // integer, stays "Cash". Any other declared type gets a "?", which no expected name has. The
    // type is lowered first, so its case does not matter.
    EXPECT_EQ(
        Query("SELECT group_concat(name || CASE lower(type) WHEN 'integer' THEN '' WHEN 'varchar' THEN '$' "
              "WHEN 'bigint' THEN '@' ELSE '?' END, ' ') FROM pragma_table_info('" +
              table + "')"),
        columns);
  }
}

TEST_F(SaveFileTest, ReadsAnOlderSchemaAndCompletesItOnlyWhenWriting) {
  // Older files lack the debts and five amounts, and a column that the game no longer has is left alone.
  CreateSave();
  Sql("DROP TABLE OwedData; ALTER TABLE UserData DROP COLUMN StoreMoney;"
      "ALTER TABLE UserData DROP COLUMN RouletteCoin; ALTER TABLE EventUserData DROP COLUMN StoreMoney;"
      "ALTER TABLE EventUserData DROP COLUMN RouletteCoin; ALTER TABLE EventUserData DROP COLUMN "
      "MainEventQuestValue;"
      "ALTER TABLE UserData ADD COLUMN Retired integer; UPDATE UserData SET Retired = 1");
  // Taken after the SQL, so that the comparison after Read shows that reading adds no column or
  // table.
  const std::string before = Bytes();

  SaveFile file(path);
  const SavedGame game = file.Read();
  EXPECT_THAT(game.faults, IsEmpty());
  EXPECT_EQ(game.user.Money, "123456789012345678901234567890");
  // A dropped amount column reads as zero and not as a fault, while the amounts that are there
  // keep their digits.
  EXPECT_EQ(game.user.StoreMoney, "0");
  EXPECT_EQ(game.eventUser.MainEventQuestValue, "0");
  EXPECT_EQ(Bytes(), before);

  // Even a write that stores nothing completes the schema.
  EXPECT_FALSE(file.Write([](Sqlite&) {}));
  // The row keeps 1 in the unknown column and has NULL in the one just added, which ifnull turns
  // into "-". Without ifnull the NULL would make the whole concatenation NULL.
  EXPECT_EQ(Query("SELECT Retired || ifnull(StoreMoney, '-') FROM UserData"), "1-");
  EXPECT_EQ(Query("SELECT count(*) FROM OwedData"), "0");
  // The columns that the write added come last in the definitions, which read as the game's own.
  EXPECT_THAT(SaveFile(path).Read().faults, IsEmpty());
}

TEST_F(SaveFileTest, OnlyAFileWithoutRowsIsANewPlayer) {
  // The first write makes the tables, and the player's row comes with the first save.
  ASSERT_FALSE(SaveFile(path).Write([](Sqlite&) {}));
  SavedGame game = SaveFile(path).Read();
  EXPECT_THAT(game.faults, IsEmpty());
  EXPECT_FALSE(game.hasPlayer);

  // One row in any other table is enough to tell a save that lost its player from a new one.
  Sql("INSERT INTO BookData VALUES (1, 1, 1, 0)");
  game = SaveFile(path).Read();
  EXPECT_THAT(game.faults, ElementsAre("UserData has no player, yet the file has rows"));
}

TEST_F(SaveFileTest, ReportsDamageAndLeavesTheFileAsItIs) {
  // The actions capture by reference and run later, each on a new save, so their order does not
  // matter. In "amount too long", hex gives two digits for each byte, so 5001 bytes make 10,002
  // sevens.
  const std::map<std::string, Action> damages{
      {"garbage", [&] { platform::ReplaceFile(path, std::string(5000, 'x')); }},
      {"truncated", [&] { platform::ReplaceFile(path, Bytes().substr(0, 20'000)); }},
      {"one byte left", [&] { platform::ReplaceFile(path, Bytes().substr(0, 1)); }},
      {"header left", [&] { platform::ReplaceFile(path, Bytes().substr(0, 100)); }},
      {"amount too long", [&] { Sql("UPDATE UserData SET Money = replace(hex(zeroblob(5001)), '0', '7')"); }},
      {"card level", [&] { Sql("INSERT INTO ManagerData VALUES (41101, 0, 1000000000000, 0)"); }},
      {"tower points", [&] { Sql("UPDATE UserData SET IAPPoint = 2000000000"); }},
      {"no such stage", [&] { Sql("UPDATE UserData SET StageIdx = 999999"); }},
      {"amount", [&] { Sql("UPDATE UserData SET Money = '12e3'"); }},
      {"no money", [&] { Sql("UPDATE UserData SET Money = NULL"); }},
      {"text for a number", [&] { Sql("UPDATE ItemData SET Count = 'many'"); }},
      {"moment", [&] { Sql("UPDATE UserData SET BoostEndTime = -1"); }},
      {"four quests", [&] { Sql("UPDATE UserData SET QuestActiveOrder = '1;2;3;4'"); }},
      {"two quests", [&] { Sql("UPDATE UserData SET QuestActiveOrder = '1;2'"); }},
      {"no tutorials", [&] { Sql("UPDATE UserData SET Tutorial = NULL"); }},
      {"empty purchase", [&] { Sql("UPDATE UserData SET BuyInappIDs = 'vip;'"); }},
      {"quest value", [&] { Sql("INSERT INTO EventQuestData VALUES (1, 'x', 0)"); }},
      {"room twice", [&] { Sql("INSERT INTO RoomData (RoomIndex) VALUES (5), (5)"); }},
      {"owed amount", [&] { Sql("INSERT INTO OwedData VALUES (1, 0, 1, 10101, '1e9')"); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    // Without this the write would go into the file that the last case damaged.
    std::filesystem::remove(path);
    CreateSave();
    damage();
    const std::string before = Bytes();

    const auto reach = std::make_shared<Reach>();
    const SavedGame game = SaveFile(path, reach).Read();
    EXPECT_FALSE(game.faults.empty());
    // A damaged save still gives a state that can be used: the money parses, and a room stored
    // twice is there at most once.
    EXPECT_TRUE(BigInt::Parse(game.user.Money));
    EXPECT_LE(game.normal.rooms.size(), 1);
    EXPECT_EQ(Bytes(), before);
    // The same bytes are turned down as an import too. The target is another path, so the damaged
    // file is not involved.
    EXPECT_FALSE(SaveFile(folder.File("other.db"), reach).StageImport(platform::EncodeBase64(before)));
  }
}

TEST_F(SaveFileTest, AFailedWriteChangesNothingAndTheNextOneWorks) {
  CreateSave();
  // Fires only for item 8 at a count of 13. The write of 13 therefore breaks off inside the item
  // list, and the write of 14 passes although the trigger is still there.
  Sql("CREATE TRIGGER full BEFORE INSERT ON ItemData WHEN NEW.Count = 13 AND NEW.ItemID = 8 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  SaveFile file(path);
  EXPECT_TRUE(file.Write([](Sqlite& sqlite) { WritePlayer(sqlite, 13); }));
  // WritePlayer saves the user's row before the items, so a 13 here would mean that the first half
  // of the failed write had stayed.
  EXPECT_EQ(file.Read().user.Cash, 7);
  EXPECT_EQ(file.Read().normal.items.size(), 3);
  EXPECT_FALSE(file.Write([](Sqlite& sqlite) { WritePlayer(sqlite, 14); }));
  EXPECT_EQ(file.Read().normal.items.at(2).Count, 14);
}

TEST_F(SaveFileTest, AReadOnlyFileLoadsButTakesNoWrite) {
  CreateSave();
  const std::string before = Bytes();
  // The child may have given up root by then. Others must be able to enter the folder and create
  // files in it, so that the mode of the file alone stands in the way of the write.
  chmod(folder.Path().c_str(), 0777);
  chmod(path.c_str(), 0444);
  // Runs in the child process of EXPECT_EXIT, since a process that has given up root cannot take
  // it back and the later tests would run without it.
  const auto loadsButCannotWrite = [this] {
    // No file is read-only to root.
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && setuid(kNobody) != 0) return false;
    SaveFile file(path);
    // The result holds only if the read finds the old count and the write reports an error.
    return file.Read().user.Cash == 7 && file.Write([](Sqlite& sqlite) { WritePlayer(sqlite, 8); });
  };
  EXPECT_EXIT(_exit(loadsButCannotWrite() ? 0 : 1), testing::ExitedWithCode(0), "");
  EXPECT_EQ(Bytes(), before);
}

TEST_F(SaveFileTest, AKillLosesNoTableAndNoSaveThatHasReturned) {
  CreateSave();
  // The count found in the file after the last kill. The next saver starts one above it, so the
  // counts only rise over the rounds.
  int stored = 7;
  for (int round = 0; round < 300; ++round) {
    std::array<int, 2> returned{};
    ASSERT_EQ(pipe(returned.data()), 0);
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    // The child never leaves this block except through _exit or the kill. Returning would run the
    // rest of the test, and the removal of the folder, a second time.
    if (saver == 0) {
      SaveFile file(path);
      for (int count = stored + 1;; ++count) {
        if (file.Write([count](Sqlite& sqlite) { WritePlayer(sqlite, count); })) _exit(1);
        // Sent only after Write has returned, so each count in the pipe is one that the file must
        // hold.
        if (write(returned[1], &count, sizeof count) < 0) _exit(1);
      }
    }
    // The parent's own copy of the write end has to go, or the draining loop below would wait
    // forever instead of seeing the end of the pipe.
    close(returned[1]);
    int lastReturned = stored;
    const auto readCount = [&] { return read(returned[0], &lastReturned, sizeof lastReturned) > 0; };
    // Most kills fall among the saves, the others while the file is being opened.
    EXPECT_TRUE(round % 5 == 0 || readCount());
    // Spreads the kills over 0 to 1499 microseconds: round 1 waits 37, and round 50 waits 1850 %
    // 1500 = 350.
    usleep(round * 37 % 1500);
    kill(saver, SIGKILL);
    // After this the saver is gone and its end of the pipe closed, so what is left to read is
    // final.
    waitpid(saver, nullptr, 0);
    while (readCount()) continue;
    close(returned[0]);

    const SavedGame game = SaveFile(path).Read();
    stored = game.user.Cash;
    ASSERT_THAT(game.faults, IsEmpty());
    // The file may be ahead of the pipe: a kill between the return of Write and the report of 12
    // leaves 12 in the file and 11 as the last count read.
    ASSERT_GE(stored, lastReturned);
    ASSERT_EQ(game.normal.items.size(), 3);
    // The user's row and the items come from one Write, so their counts must agree after any kill.
    ASSERT_EQ(game.normal.items.back().Count, stored);
  }
}

TEST(Base64, FollowsTheStandardAndRefusesAllElse) {
  // Covers two, one and no padding signs. The last input is given with its length because it
  // starts with a zero byte, at which a plain literal would end; its bits 000000 001111 101111
  // 111111 give "APv/".
  const std::map<std::string, std::string> pairs{{"", ""},
                                                 {"f", "Zg=="},
                                                 {"fo", "Zm8="},
                                                 {"foobar", "Zm9vYmFy"},
                                                 {std::string("\0\xfb\xff", 3), "APv/"}};
  for (const auto& [bytes, text] : pairs) {
    EXPECT_EQ(platform::EncodeBase64(bytes), text);
    EXPECT_EQ(platform::DecodeBase64(text), bytes);
  }
  // In turn: no padding, only six bits of data, data after the padding, a line break, and the two
  // signs of the URL alphabet.
  for (const char* bad : {"Zg", "Z===", "Zg==Zg==", "Zm9\n", "Zm-_"}) {
    EXPECT_FALSE(platform::DecodeBase64(bad)) << bad;
  }
}

}  // namespace
}  // namespace cellworks
