/*
 * Turns a seed into one reproducible way of spoiling a save file, and carries it out. The save's
 * tables, columns and row counts are read first; the seed then picks a column's value, a change to
 * the file as a whole, or an entry from the caller's lists. The choice is only recorded, as an SQL
 * statement or as changes to the bytes, and the file stays untouched until the damage is applied.
 * The random generator is shared and seeded once per damage, so the order and number of draws
 * decide what a seed means.
 */
#include "damage/Damages.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

#include <filesystem>

#include "engine/core/Random.h"
#include "platform/Files.h"

namespace cellworks {
namespace {

constexpr int kColumnDamages = 5;

std::string Quoted(const std::string& name) {
  return '"' + name + '"';
}

const std::string& AnyOf(const std::vector<std::string>& names) {
  return names[Random::Below(static_cast<int64_t>(names.size()))];
}

// Picks a row by its position, since rowids may have gaps. The column's row count must be above
// zero.
std::string RowOf(const SaveSchema::Column& column) {
  const int row = Random::Below(column.rows);
  return fmt::format("rowid = (SELECT rowid FROM {} LIMIT 1 OFFSET {})", Quoted(column.table), row);
}

// Five cases in a row share a column, one for each value, and the columns wrap around at the end.
// Case 7 gives 7 / 5 = 1, the second column, and 7 % 5 = 2, the value -1. The schema needs at
// least one column, or the modulo divides by zero.
Damage ColumnDamage(const SaveSchema& schema, uint64_t caseIndex) {
  const SaveSchema::Column& column = schema.columns[(caseIndex / kColumnDamages) % schema.columns.size()];
  struct Value {
    const char* name;
    const char* sql;
  };
  const Value values[kColumnDamages] = {
      {"NULL", "NULL"},
      {"a value of the wrong type", column.isText ? "x'00ff'" : "'x'"},
      {"-1", "-1"},
      {"the largest integer", "9223372036854775807"},
      {"a string of a megabyte", "replace(hex(zeroblob(500000)), '0', '7')"},
  };
  const Value& value = values[caseIndex % kColumnDamages];
  const std::string row = RowOf(column);
  Damage damage;
  damage.description = fmt::format("{}.{} of one row set to {}", column.table, column.name, value.name);
  damage.sql = fmt::format("UPDATE {} SET {} = {} WHERE {}", Quoted(column.table), Quoted(column.name),
                           value.sql, row);
  return damage;
}

Damage FileDamage(const SaveSchema& schema, int64_t fileSize) {
  Damage damage;
  switch (Random::Below(5)) {
    case 0: {
      const int count = Random::Between(1, 16);
      for (int i = 0; i < count; ++i) {
        // The mask starts at 1 because XOR with 0 would leave the byte as it was.
        damage.flips.emplace_back(Random::Between64(0, fileSize - 1), Random::Between(1, 255));
      }
      damage.description = fmt::format("{} bytes flipped, the first at {}", count, damage.flips[0].first);
      break;
    }
    case 1:
      // At least one byte goes, and 0 empties the file.
      damage.cutTo = Random::Between64(0, fileSize - 1);
      damage.description = fmt::format("cut to {} of {} bytes", damage.cutTo, fileSize);
      break;
    case 2: {
      // Only the table and its row count are filled in, as RowOf needs no more.
      SaveSchema::Column table{.table = AnyOf(schema.filledTables)};
      for (const SaveSchema::Column& column : schema.columns) {
        if (column.table == table.table) table.rows = column.rows;
      }
      damage.description = fmt::format("a row of {} deleted", table.table);
      damage.sql = fmt::format("DELETE FROM {} WHERE {}", Quoted(table.table), RowOf(table));
      break;
    }
    case 3: {
      const std::string& table = AnyOf(schema.tables);
      damage.description = fmt::format("table {} dropped", table);
      damage.sql = "DROP TABLE " + Quoted(table);
      break;
    }
    default:
      damage.replacement.resize(8192);
      for (char& byte : damage.replacement) byte = static_cast<char>(Random::Between(0, 255));
      damage.description = "replaced by 8 KB of random bytes";
  }
  return damage;
}

}  // namespace

SaveSchema SaveSchema::Of(const std::string& file) {
  SaveSchema schema;
  SQLite::Database database(file, SQLite::OPEN_READONLY);
  SQLite::Statement tables(database, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
  while (tables.executeStep()) schema.tables.push_back(tables.getColumn(0).getString());
  for (const std::string& table : schema.tables) {
    const int64_t rows = database.execAndGet("SELECT count(*) FROM " + Quoted(table)).getInt64();
    // An empty table has no row to update or delete, but it can still be dropped.
    if (rows == 0) continue;
    schema.filledTables.push_back(table);
    SQLite::Statement columns(database, "SELECT name, type FROM pragma_table_info(?)");
    columns.bind(1, table);
    while (columns.executeStep()) {
      const std::string type = columns.getColumn(1).getString();
      schema.columns.push_back(
          {table, columns.getColumn(0).getString(), type.find("char") != std::string::npos, rows});
    }
  }
  return schema;
}

Damage Damage::Of(uint64_t seed, const SaveSchema& schema, int64_t fileSize,
                  const std::vector<std::vector<Damage>>& beyond) {
  Random::Seed(seed);
  constexpr uint64_t kCycle = 6;
  constexpr uint64_t kColumnSeeds = 3;
  constexpr uint64_t kBeyondSeeds = 2;
  const uint64_t turn = seed / kCycle;
  const uint64_t place = seed % kCycle;
  Damage damage;
  if (place < kColumnSeeds) {
    damage = ColumnDamage(schema, turn * kColumnSeeds + place);
  } else if (place == kColumnSeeds || beyond.empty()) {
    // Without any lists from the caller, the last two places of a cycle damage the file as well.
    damage = FileDamage(schema, fileSize);
  } else {
    // Seed 17 has turn 2 and place 5, so index 5; with three kinds that is the third kind (5 % 3)
    // and its second damage (5 / 3), wrapping if the kind has fewer. No kind may be empty.
    const uint64_t index = turn * kBeyondSeeds + place - kColumnSeeds - 1;
    const std::vector<Damage>& kind = beyond[index % beyond.size()];
    damage = kind[index / beyond.size() % kind.size()];
  }
  // Set last, because the assignments above replace the whole damage.
  damage.seed = seed;
  return damage;
}

void Damage::Apply(const std::string& file) const {
  if (!sql.empty()) {
    SQLite::Database(file, SQLite::OPEN_READWRITE).exec(sql);
    return;
  }
  std::string bytes = replacement.empty() ? platform::ReadFile(file).value() : replacement;
  // The offsets are not checked here, so the file must be no shorter than the size the damage was
  // drawn for.
  for (const auto& [at, mask] : flips) bytes[at] = static_cast<char>(bytes[at] ^ mask);
  if (cutTo >= 0) bytes.resize(cutTo);
  platform::ReplaceFile(file, bytes);
}

}  // namespace cellworks
