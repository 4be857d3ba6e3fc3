/*
 * Plays the real game twice in one folder to make the save that trials damage, and answers two
 * questions about a save file through read-only SQL. The first visit stages progress, saves it and
 * quits; the second starts from that folder, plays on, and is killed. The two queries share no
 * state with the game, so they work on the file a trial leaves behind as well as on the one made
 * here.
 */
#include "damage/UndamagedSave.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <stdexcept>
#include "app/GameRoot.h"
#include "damage/BeyondTheTables.h"
#include "data/LocalizeExtension.h"
#include "driver/Harness.h"
#include "driver/Staging.h"
#include "state/User.h"
#include "state/UserDataSystem.h"

namespace cellworks {

// None covers a missing row and also a file that SQLite cannot open or query, since the handler
// spans the whole body. In `Judge` either one counts as a silent reset.
std::optional<int64_t> UndamagedSave::StageIn(const std::string& file) try {
  const SQLite::Database database(file, SQLite::OPEN_READONLY);
  SQLite::Statement row(database, "SELECT StageIdx FROM UserData");
  if (!row.executeStep()) return std::nullopt;
  return row.getColumn(0).getInt64();
} catch (const SQLite::Exception&) {
  return std::nullopt;
}

// The LIKE columns are compared as text: "-5" matches '-%', "5" does not. False also comes back
// when a query fails, so it is no proof that the file can be read.
bool UndamagedSave::HoldsANegativeBalance(const std::string& file) try {
  SQLite::Database database(file, SQLite::OPEN_READONLY);
  const auto count = [&](const char* query) { return database.execAndGet(query).getInt64(); };
  return count(
             "SELECT count(*) FROM UserData WHERE Cash < 0 OR Hotdog < 0 OR MiniCoin < 0 OR "
             "Money LIKE '-%' OR StoreMoney LIKE '-%' OR RouletteCoin LIKE '-%'") +
             count(
                 "SELECT count(*) FROM EventUserData WHERE Hotdog < 0 OR Money LIKE '-%' OR "
                 "StoreMoney LIKE '-%' OR RouletteCoin LIKE '-%' OR MainEventQuestValue LIKE '-%'") >
         0;
} catch (const SQLite::Exception&) {
  return false;
}

UndamagedSave UndamagedSave::Make(const std::string& folder) {
  Harness harness;
  harness.options.dataDir = folder;
  const auto loaded = [&harness] {
    harness.UntilTrue([] { return GameRoot::Instance().IsInit(); }, "the game to load");
  };
  harness.Start();
  loaded();
  staging::MarkTutorialsPlayed();
  staging::EnterStage(kStage);
  staging::AutomateEverything(10);
  User().SetReward(Config::Item, Config::NORMAL_KEY_ITEM_IDX, 3);
  User().Save(SaveDataType::All);
  harness.Quit();

  // The second visit sets the stage's quests up, plays a while and is killed owing a grant, so that every
  // table of the normal game has rows.
  harness.Start();
  loaded();
  harness.Wait(20);
  // Looked up while the game runs; `Shows` later wants a node whose text equals it exactly.
  const std::string notSaving = Localized("str_popup_desc_not_saving");
  User().SaveTogether([] { User().OweReward(Config::Currency, Config::CASH_ITEM_IDX, 5); });
  // While the tables are loaded.
  auto beyond = BeyondTheTables(folder + "/MasterNew.db", harness.clock.UtcNow());
  harness.Kill();
  if (!harness.errors.empty())
    throw std::runtime_error("the game that made the undamaged save logged: " + harness.errors.front());
  // Folds the write-ahead log in, so that the file is the whole save.
  SQLite::Database(folder + "/MasterNew.db", SQLite::OPEN_READWRITE).exec("PRAGMA wal_checkpoint(TRUNCATE)");

  // An empty optional is unequal to 8 too, so a save without a player row also throws.
  if (StageIn(folder + "/MasterNew.db") != kStage)
    throw std::runtime_error("the game did not write the undamaged save");
  return {folder, notSaving, std::move(beyond)};
}

}  // namespace cellworks
