#include "damage/RoundTrip.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/GameRoot.h"
#include "data/Config.h"
#include "data/DefineExtension.h"
#include "data/rows/StoryRows.h"
#include "driver/Harness.h"
#include "engine/core/Text.h"
#include "platform/Files.h"
#include "progress/quests/QuestRules.h"
#include "progress/quests/QuestSystem.h"
#include "state/SaveReach.h"
#include "state/User.h"
#include "state/UserDataSystem.h"
#include "state/save/SaveFile.h"
#include "state/save/Sqlite.h"
#include "world/InGameBase.h"

namespace cellworks {
namespace {

namespace fs = std::filesystem;

std::string Shown(const Cell& cell) {
  constexpr size_t kShown = 40;
  if (cell.type == "null") return "NULL";
  std::string text = cell.value.size() > kShown ? cell.value.substr(0, kShown) + "..." : cell.value;
  return cell.type == "text" ? fmt::format("'{}'", text) : fmt::format("{} {}", cell.type, text);
}

// The rows of a table, each cell with its type; none for a table or a column that the file lacks.
std::vector<std::vector<Cell>> Rows(const SQLite::Database& database, const platform::RecordTable& table) {
  std::vector<std::vector<Cell>> rows;
  if (!database.tableExists(table.name)) return rows;
  std::set<std::string> present;
  SQLite::Statement names(database, "SELECT lower(name) FROM pragma_table_info(?)");
  names.bind(1, table.name);
  while (names.executeStep()) present.insert(names.getColumn(0).getString());
  std::string columns;
  for (const platform::RecordColumn& column : table.columns) {
    if (!columns.empty()) columns += ", ";
    std::string name = column.name;
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    columns += present.contains(name) ? fmt::format("typeof(\"{0}\"), CAST(\"{0}\" AS TEXT)", column.name)
                                      : std::string("'null', NULL");
  }
  try {
    SQLite::Statement query(database,
                            fmt::format("SELECT {} FROM \"{}\" ORDER BY rowid", columns, table.name));
    while (query.executeStep()) {
      std::vector<Cell>& row = rows.emplace_back();
      for (int i = 0; i + 1 < query.getColumnCount(); i += 2) {
        row.push_back({query.getColumn(i).getString(), query.getColumn(i + 1).getString()});
      }
    }
  } catch (const SQLite::Exception&) {
    rows.clear();
  }
  return rows;
}

// Whether the read may write `written` where the file held `read`.
// `refreshes` is the bound of the card offer's refreshes for the player of the file.
bool MayBecome(std::string_view column, const Domain& domain, const Cell& read, const Cell& written,
               const TableReach& reach, int refreshes) {
  // What is left for the day beyond this run's bound reads as used up.
  if ((column == "RemainJackPotRetry" || column == "refreshCnt") && read.type == "integer" &&
      written == Cell{"integer", "0"}) {
    return std::stoll(read.value) > (column == "refreshCnt" ? refreshes : reach.JackpotRetries());
  }
  if (domain.kind == Domain::Kind::List && OnlyRecords(domain.entry) && read.type == "text") {
    return written.value == Known(domain.entry, read.value, reach).known;
  }
  if (domain.kind == Domain::Kind::Moment && read.type == "integer" && written.type == "integer") {
    return std::stoll(written.value) <= std::stoll(read.value);
  }
  if (domain.older && (read.type == "null" || (read.type == "text" && read.value.empty()))) {
    return written == Cell{"text", "0"};
  }
  return false;
}

// The columns that tell the rows of a table apart; none for a table of one row. The game keeps some tables
// in maps, so the order of the rows it writes is no change of value: rows are compared by these.
size_t KeyColumns(std::string_view table) {
  if (table.ends_with("BookData")) return 2;
  if (table == "OwedData") return 4;
  for (const std::string_view oneRow : {"UserData", "RouletteData", "OptionData", "RandomCardData"}) {
    if (table.ends_with(oneRow)) return 0;
  }
  return 1;
}

using Row = std::vector<Cell>;

std::string KeyOf(const Row& row, size_t keys) {
  std::string key;
  for (size_t column = 0; column < keys && column < row.size(); ++column) {
    key += fmt::format("{}{}", key.empty() ? "" : ", ", Shown(row[column]));
  }
  return key;
}

// The rows of both by their keys, each key's in the order of the file.
std::map<std::string, std::pair<std::vector<Row>, std::vector<Row>>> ByKey(const std::vector<Row>& read,
                                                                           const std::vector<Row>& written,
                                                                           size_t keys) {
  std::map<std::string, std::pair<std::vector<Row>, std::vector<Row>>> rows;
  for (const Row& row : read) rows[KeyOf(row, keys)].first.push_back(row);
  for (const Row& row : written) rows[KeyOf(row, keys)].second.push_back(row);
  return rows;
}

// A table of one row that has none yet, as a file saved only in part, is written with a new record.
template <class T>
void Compare(const SaveTable<T>& table, const SQLite::Database& before, const SQLite::Database& after,
             const TableReach& reach, int refreshes, std::vector<std::string>& changes,
             const TripAllowance& allowed) {
  const auto read = Rows(before, table);
  const auto written = Rows(after, table);
  const size_t keys = KeyColumns(table.name);
  if (keys == 0 && read.empty() && written.size() == 1) return;
  if (keys == 0 && read.size() != written.size()) {
    changes.push_back(fmt::format("{} read {} rows and wrote {}", table.name, read.size(), written.size()));
    return;
  }
  for (const auto& [key, rows] : ByKey(read, written, keys)) {
    const auto& [was, is] = rows;
    const std::string which = keys == 0 ? "its row" : fmt::format("the row of {}", key);
    if (was.size() != is.size()) {
      const Difference difference = allowed.rows ? allowed.rows(table.name, was, is) : Difference::Change;
      if (difference == Difference::Play) continue;
      changes.push_back(fmt::format("{}{}: {} read {} times and written {}",
                                    difference == Difference::NeverWritten ? kNeverWritten : "", table.name,
                                    which, was.size(), is.size()));
      continue;
    }
    for (size_t row = 0; row < was.size(); ++row) {
      for (size_t column = 0; column < table.columns.size(); ++column) {
        const Cell& from = was[row][column];
        const Cell& to = is[row][column];
        const char* name = table.columns[column].name.c_str();
        if (from == to || MayBecome(name, table.domains[column], from, to, reach, refreshes)) continue;
        const Difference difference =
            allowed.cell ? allowed.cell(table.name, name, was[row], from, to) : Difference::Change;
        if (difference == Difference::Play) continue;
        changes.push_back(fmt::format("{}{}.{} of {}: {}, written {}",
                                      difference == Difference::NeverWritten ? kNeverWritten : "", table.name,
                                      name, which, Shown(from), Shown(to)));
      }
    }
  }
}

// Compares every table of the two files.
std::vector<std::string> CompareAll(const std::string& file, const std::string& copy, const TableReach& reach,
                                    const TripAllowance& allowed) {
  std::vector<std::string> changes;
  const SQLite::Database before(file, SQLite::OPEN_READONLY);
  const SQLite::Database after(copy, SQLite::OPEN_READONLY);
  const SaveTables& tables = SaveTables::Get();
  std::optional<int> level;
  if (const auto ability = reach.CardRefreshAbility()) {
    try {
      SQLite::Statement query(before, "SELECT AbilityLv FROM AbilityData WHERE AbilityIdx = ?");
      query.bind(1, *ability);
      if (query.executeStep()) level = query.getColumn(0).getInt();
    } catch (const SQLite::Exception&) {
      level.reset();
    }
  }
  const int refreshes = reach.CardRefreshes(level);
  Compare(tables.user, before, after, reach, refreshes, changes, allowed);
  Compare(tables.eventUser, before, after, reach, refreshes, changes, allowed);
  Compare(tables.roulette, before, after, reach, refreshes, changes, allowed);
  Compare(tables.options, before, after, reach, refreshes, changes, allowed);
  Compare(tables.books, before, after, reach, refreshes, changes, allowed);
  Compare(tables.abilities, before, after, reach, refreshes, changes, allowed);
  Compare(tables.owed, before, after, reach, refreshes, changes, allowed);
  for (const ModeTables* mode : {&tables.normal, &tables.event}) {
    Compare(mode->items, before, after, reach, refreshes, changes, allowed);
    Compare(mode->rooms, before, after, reach, refreshes, changes, allowed);
    Compare(mode->quests, before, after, reach, refreshes, changes, allowed);
    Compare(mode->managers, before, after, reach, refreshes, changes, allowed);
    Compare(mode->packages, before, after, reach, refreshes, changes, allowed);
    Compare(mode->exchanges, before, after, reach, refreshes, changes, allowed);
    Compare(mode->randomCards, before, after, reach, refreshes, changes, allowed);
  }
  return changes;
}

// Writes every table from what was read, as the game's save of everything does.
void WriteAll(Sqlite& sqlite, const SavedGame& game) {
  const SaveTables& tables = SaveTables::Get();
  sqlite.Save(tables.user, game.user);
  sqlite.Save(tables.eventUser, game.eventUser);
  sqlite.Save(tables.roulette, game.roulette);
  sqlite.Save(tables.options, game.options);
  sqlite.SaveCollector(tables.books, game.books);
  sqlite.SaveCollector(tables.abilities, game.abilities);
  sqlite.SaveCollector(tables.owed, game.owed);
  for (const auto& [mode, saved] :
       {std::pair{&tables.normal, &game.normal}, std::pair{&tables.event, &game.event}}) {
    sqlite.SaveCollector(mode->items, saved->items);
    sqlite.SaveCollector(mode->rooms, saved->rooms);
    sqlite.SaveCollector(mode->quests, saved->quests);
    sqlite.SaveCollector(mode->managers, saved->managers);
    sqlite.SaveCollector(mode->packages, saved->packages);
    sqlite.SaveCollector(mode->exchanges, saved->exchanges);
    sqlite.Save(mode->randomCards, saved->randomCards);
  }
}

}  // namespace

std::optional<std::vector<std::string>> RoundTripChanges(const std::string& file, const TableReach& reach) {
  const std::string copy = file + ".trip";
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(copy + suffix);
  fs::copy_file(file, copy);
  std::vector<std::string> changes;
  {
    // Shares the reach without owning it.
    SaveFile save(copy, std::shared_ptr<const TableReach>(&reach, [](const TableReach*) {}));
    const SavedGame game = save.Read();
    if (!game.faults.empty() || !game.hasPlayer) return std::nullopt;
    if (const auto failure = save.Write([&](Sqlite& sqlite) { WriteAll(sqlite, game); })) {
      changes.push_back("the write failed: " + *failure);
      return changes;
    }
  }
  return CompareAll(file, copy, reach, {});
}

namespace {

// The later of the two leave times in the folder's preferences; none before the first leave.
std::optional<DateTime> LastLeave(const std::string& folder) {
  const auto json =
      nlohmann::json::parse(platform::ReadFile(folder + "/preferences.json").value_or("{}"), nullptr, false);
  std::optional<DateTime> last;
  for (const char* key : {"LoginTime_New", "EventLoginTime_New"}) {
    if (!json.is_object() || !json.contains(key) || !json[key].is_string()) continue;
    const auto moment = DateTime::FromTicks(std::stoll(json[key].get<std::string>()));
    if (moment && (!last || last->ticks < moment->ticks)) last = moment;
  }
  return last;
}

// Whether the decimal `b` is above `a`; neither has a sign or a leading zero.
bool Above(const Cell& a, const Cell& b) {
  if (a.type == "null" || b.type == "null") return false;
  return b.value.size() != a.value.size() ? b.value.size() > a.value.size() : b.value > a.value;
}

// The entries of a list.
std::set<std::string> EntriesOf(const std::string& list) {
  std::set<std::string> entries;
  for (const std::string_view entry : Split(list, ';')) entries.emplace(entry);
  return entries;
}

// Whether the quest of this order, on the stage in play, counts what the player has rather than adding up
// what happens.
bool CountsWhatIsHeld(const Cell& order) {
  const Quv::StageQuestData* row =
      order.type == "integer" ? QuestSystem::RowOf(std::stoi(order.value)) : nullptr;
  return row && RecountsWhatIsHeld(row->quest_type);
}

// How the start moves on a save as it was read, in play, or mends what no play writes.
TripAllowance GameStartAllowance(const std::string& read, const TableReach& reach, DateTime started) {
  // What a kill left owed is granted before play resumes: the debts are gone, and the wallets, items, cards
  // and quest marks that they pay into have risen (a card or an item may be new; the event's money counts
  // for its ladder, and a quest marked as claimed leaves its slot to the next).
  std::set<std::string> paidInto;
  const SQLite::Database file(read, SQLite::OPEN_READONLY);
  if (file.tableExists("OwedData")) {
    SQLite::Statement debts(file, "SELECT IsEvent, RewardType FROM OwedData");
    while (debts.executeStep()) {
      const std::string mode = debts.getColumn(0).getInt() != 0 ? "Event" : "";
      switch (debts.getColumn(1).getInt()) {
        case Config::Currency: paidInto.insert({"UserData", "EventUserData"}); break;
        case Config::Item: paidInto.insert(mode + "ItemData"); break;
        case Config::Card:
        case Config::CardBox:
        case Config::Gacha: paidInto.insert(mode + "ManagerData"); break;
        default: paidInto.insert(mode + "QuestData"); break;
      }
    }
  }
  // A seat that a remote gate opened before its stage lets its card go once this run's gate is closed.
  int stage = 0;
  try {
    SQLite::Statement player(file, "SELECT StageIdx FROM UserData");
    if (player.executeStep()) stage = player.getColumn(0).getInt();
  } catch (const SQLite::Exception&) {
    stage = 0;
  }
  const std::map<std::string_view, bool> seatClosed = {{"Manager2", stage < OpenStage("jailer_2nd_slot")},
                                                       {"Manager3", stage < OpenStage("jailer_3rd_slot")}};
  TripAllowance allowed;
  allowed.cell = [paidInto, seatClosed, &reach, started](std::string_view table, std::string_view column,
                                                         const std::vector<Cell>& row, const Cell& was,
                                                         const Cell& is) {
    if (table == "RoomData" && seatClosed.contains(column) && seatClosed.at(column) &&
        is == Cell{"integer", "-1"}) {
      return Difference::Play;
    }
    static const std::set<std::string_view> kPaid = {
        "Money",        "StoreMoney", "Cash",         "Hotdog",         "MiniCoin",
        "RouletteCoin", "Count",      "ManagerCount", "ReceviedReward", "MainEventQuestValue"};
    if (paidInto.contains(std::string(table)) && kPaid.contains(column) && Above(was, is)) {
      return Difference::Play;
    }
    const std::string quests = table.starts_with("Event") ? "EventQuestData" : "QuestData";
    if (column == "QuestActiveOrder" && was.type == "text" && is.type == "text") {
      // A slot that is empty (-1, or 0 before the first list) takes the next quest that waits.
      const auto slots = Split(was.value, ';');
      const auto next = Split(is.value, ';');
      bool filled = slots.size() == next.size();
      for (size_t slot = 0; filled && slot < slots.size(); ++slot) {
        filled = slots[slot] == next[slot] || slots[slot] == "-1" || slots[slot] == "0" ||
                 paidInto.contains(quests);
      }
      if (filled) return Difference::Play;
    }
    // A free box never taken (its moment unset) is made ready at once by the shop's start, which takes it as
    // taken a cool-down before the clock.
    if (column == "freeBoxTime" && was == Cell{"integer", "0"} && is.type == "integer" &&
        std::stoll(is.value) <= started.ticks) {
      return Difference::Play;
    }
    // The language is the device's, or a button's of the settings, at every start.
    if (table == "UserData" && column == "language" && is.type == "integer") return Difference::Play;
    // Lessons are marked done as the start passes them (the first, for a player beyond the first stage,
    // as it began): the known ones read stay, and only lessons join them.
    if (table == "UserData" && column == "Tutorial" && was.type == "text" && is.type == "text") {
      const std::set<std::string> kept = EntriesOf(Known(Domain::Entry::Tutorial, was.value, reach).known);
      const std::set<std::string> now = EntriesOf(is.value);
      const bool lessonsJoined =
          std::ranges::includes(now, kept) && std::ranges::all_of(now, [&](const std::string& key) {
            return key.empty() || reach.IsLesson(key);
          });
      if (lessonsJoined) return Difference::Play;
    }
    // A quest of the mode in play that counts what the player has is counted again, as it is saved only
    // with other changes of the quests; a count is of 32 bits.
    if (table == "QuestData" && column == "QuestValue" && CountsWhatIsHeld(row.front())) {
      const bool count = !was.value.empty() && was.value.size() <= 10 &&
                         std::ranges::all_of(was.value, [](unsigned char c) { return std::isdigit(c); }) &&
                         std::stoll(was.value) <= INT32_MAX;
      return count ? Difference::Play : Difference::NeverWritten;
    }
    return Difference::Change;
  };
  allowed.rows = [paidInto](std::string_view table, const std::vector<std::vector<Cell>>& was,
                            const std::vector<std::vector<Cell>>& is) {
    if (table == "OwedData" && is.empty()) return Difference::Play;
    if (paidInto.contains(std::string(table)) && was.empty() && is.size() == 1) return Difference::Play;
    // The stage is built with all its rooms, and the start makes one that the file lacks.
    if (table.ends_with("RoomData") && was.empty() && is.size() == 1) return Difference::NeverWritten;
    return Difference::Change;
  };
  return allowed;
}

}  // namespace

std::optional<std::vector<std::string>> GameRoundTripChanges(Harness& harness, const std::string& folder,
                                                             const std::string& read) {
  // Before the first leave, the moment at which the driver and the bot start.
  harness.clock.Set(LastLeave(folder).value_or(DateTime::FromCivil({2027, 1, 4, 12}).value()));
  const DateTime started = harness.clock.UtcNow();
  harness.options.dataDir = folder;
  harness.errors.clear();
  harness.Start();
  harness.UntilTrue(
      [] { return GameRoot::Instance().IsInit() && InGameBase::Instance().loadResourceComplete; },
      "the game to reach play");
  if (!User().isLoad) {
    harness.Kill();
    return std::nullopt;
  }
  std::vector<std::string> changes;
  if (!User().DataToString()) changes.emplace_back("the save of everything failed");
  // The game's tables, but no clock: a moment that the start brought within its span comes nearer.
  struct ReachWithoutClock : SaveReach {
    DateTime Now() const override { return {}; }
  } reach;
  if (changes.empty())
    changes = CompareAll(read, folder + "/MasterNew.db", reach, GameStartAllowance(read, reach, started));
  harness.Kill();
  return changes;
}

}  // namespace cellworks
