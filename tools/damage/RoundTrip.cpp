#include "damage/RoundTrip.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "state/save/SaveFile.h"
#include "state/save/Sqlite.h"

namespace cellworks {
namespace {

namespace fs = std::filesystem;

// A cell as SQLite holds it: its type and its value.
struct Cell {
  std::string type;
  std::string value;
  bool operator==(const Cell&) const = default;
};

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
bool MayBecome(std::string_view column, const Domain& domain, const Cell& read, const Cell& written,
               const TableReach& reach) {
  // What is left for the day beyond this run's bound reads as used up.
  if ((column == "RemainJackPotRetry" || column == "refreshCnt") && read.type == "integer" &&
      written == Cell{"integer", "0"}) {
    return std::stoll(read.value) > (column == "refreshCnt" ? reach.CardRefreshes() : reach.JackpotRetries());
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

// A table of one row that has none yet, as a file saved only in part, is written with a new record.
template <class T>
void Compare(const SaveTable<T>& table, const SQLite::Database& before, const SQLite::Database& after,
             const TableReach& reach, std::vector<std::string>& changes, bool oneRow = false) {
  const auto read = Rows(before, table);
  const auto written = Rows(after, table);
  if (oneRow && read.empty() && written.size() == 1) return;
  if (read.size() != written.size()) {
    changes.push_back(fmt::format("{} read {} rows and wrote {}", table.name, read.size(), written.size()));
    return;
  }
  for (size_t row = 0; row < read.size(); ++row) {
    for (size_t column = 0; column < table.columns.size(); ++column) {
      const Cell& was = read[row][column];
      const Cell& is = written[row][column];
      if (was == is || MayBecome(table.columns[column].name, table.domains[column], was, is, reach)) continue;
      changes.push_back(fmt::format("{}.{} of row {}: {}, written {}", table.name, table.columns[column].name,
                                    row + 1, Shown(was), Shown(is)));
    }
  }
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
  const SQLite::Database before(file, SQLite::OPEN_READONLY);
  const SQLite::Database after(copy, SQLite::OPEN_READONLY);
  const SaveTables& tables = SaveTables::Get();
  Compare(tables.user, before, after, reach, changes, true);
  Compare(tables.eventUser, before, after, reach, changes, true);
  Compare(tables.roulette, before, after, reach, changes, true);
  Compare(tables.options, before, after, reach, changes, true);
  Compare(tables.books, before, after, reach, changes);
  Compare(tables.abilities, before, after, reach, changes);
  Compare(tables.owed, before, after, reach, changes);
  for (const ModeTables* mode : {&tables.normal, &tables.event}) {
    Compare(mode->items, before, after, reach, changes);
    Compare(mode->rooms, before, after, reach, changes);
    Compare(mode->quests, before, after, reach, changes);
    Compare(mode->managers, before, after, reach, changes);
    Compare(mode->packages, before, after, reach, changes);
    Compare(mode->exchanges, before, after, reach, changes);
    Compare(mode->randomCards, before, after, reach, changes, true);
  }
  return changes;
}

}  // namespace cellworks
