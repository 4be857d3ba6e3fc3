/*
 * Turns record fields into store cells and back, holds the one description of the save's tables,
 * and checks a file's schema against it. The overloads in `column` are picked by a field's C++
 * type: `TypeOf` feeds the `SaveTable` constructor, while `Write` and `Read` serve `Sqlite` as it
 * saves and loads. `SchemaFaults` and `SaveTables::All` each list the tables by hand, so a table
 * added to `SaveTables` has to be added to both.
 */
#include "state/save/Sqlite.h"

#include <algorithm>

namespace cellworks {
namespace {

using platform::RecordCell;

// Null counts as 0, which is how the numeric `Read` overloads give the zero value for it; a cell
// of text or bytes gives none.
std::optional<int64_t> IntegerOf(const RecordCell& cell) {
  if (std::holds_alternative<std::monostate>(cell)) return 0;
  const auto* number = std::get_if<int64_t>(&cell);
  return number ? std::optional(*number) : std::nullopt;
}

// Event cards never produce, so their table ends before `earnItemTime`.
constexpr size_t kEventManagerColumns = 3;

}  // namespace

namespace column {

// Only the argument's type matters. A bool has no overload here or in `Write`, so it promotes to
// int and is stored as integer 0 or 1.
const char* TypeOf(int) {
  return "integer";
}

const char* TypeOf(const std::string&) {
  return "varchar";
}

const char* TypeOf(DateTime) {
  return "bigint";
}

RecordCell Write(int value) {
  return int64_t{value};
}

RecordCell Write(const std::string& value) {
  return value;
}

RecordCell Write(DateTime value) {
  return value.ticks;
}

// On false `value` is left alone, because `LoadCollector` relies on the field keeping its default.
bool Read(const RecordCell& cell, int& value) {
  const auto number = IntegerOf(cell);
  if (number) value = Saturate32(*number);
  return number.has_value();
}

bool Read(const RecordCell& cell, bool& value) {
  const auto number = IntegerOf(cell);
  // Just 1 is true: a cell of 2 reads as false, yet counts as readable.
  if (number) value = *number == 1;
  return number.has_value();
}

// An integer is taken as its digits, so 42 becomes "42", and null as empty text; bytes are
// refused.
bool Read(const RecordCell& cell, std::string& value) {
  if (std::holds_alternative<platform::RecordBytes>(cell)) return false;
  if (const auto* number = std::get_if<int64_t>(&cell)) {
    value = std::to_string(*number);
  } else {
    value = std::holds_alternative<std::string>(cell) ? std::get<std::string>(cell) : "";
  }
  return true;
}

bool Read(const RecordCell& cell, DateTime& value) {
  const auto ticks = IntegerOf(cell);
  // Fails for a cell that is no integer and for ticks that `FromTicks` turns down; null goes in as
  // tick 0.
  const auto moment = ticks ? DateTime::FromTicks(*ticks) : std::nullopt;
  if (moment) value = *moment;
  return moment.has_value();
}

}  // namespace column

std::string OutOfReach(const platform::RecordTable& table, std::string_view column) {
  return fmt::format("{}.{} is out of reach", table.name, column);
}

std::vector<std::string> SchemaFaults(platform::RecordStore& store) {
  std::vector<std::string> faults;
  for (const std::string& object : store.OtherObjects())
    faults.push_back(fmt::format("the file holds the {}", object));

  struct Presence {
    const platform::RecordTable* table;
    std::vector<bool> has;
    std::vector<bool> optional;
  };
  std::vector<Presence> tables;
  // Generic because each table has its own record type. `Presence` keeps a pointer to the common
  // base, and copies the `older` flags since the base has no domains.
  const auto add = [&](const auto& table) {
    if (!store.IsPlain(table))
      faults.push_back(fmt::format("the table {} is not defined as the game defines it", table.name));
    std::vector<bool> optional;
    for (const Domain& domain : table.domains) optional.push_back(domain.older);
    tables.push_back({&table, store.HasColumns(table), std::move(optional)});
  };
  const SaveTables& all = SaveTables::Get();
  for (const auto* mode : {&all.normal, &all.event}) {
    add(mode->items), add(mode->rooms), add(mode->quests), add(mode->managers), add(mode->packages);
    add(mode->exchanges), add(mode->randomCards);
  }
  add(all.user), add(all.eventUser), add(all.roulette), add(all.books), add(all.abilities), add(all.options);
  add(all.owed);

  const auto absent = [](const Presence& presence) {
    return std::ranges::none_of(presence.has, std::identity{});
  };
  // Without a column of any table the file is new, so nothing is reported as missing; faults found
  // above still count.
  if (std::ranges::all_of(tables, absent)) return faults;
  for (const Presence& presence : tables) {
    // Older files have no debts.
    if (absent(presence)) {
      if (presence.table != &all.owed)
        faults.push_back(fmt::format("the table {} is missing", presence.table->name));
      // One fault stands for the whole table, instead of one for each of its columns.
      continue;
    }
    for (size_t column = 0; column < presence.has.size(); ++column) {
      if (!presence.has[column] && !presence.optional[column]) {
        faults.push_back(
            fmt::format("{}.{} is missing", presence.table->name, presence.table->columns[column].name));
      }
    }
  }
  return faults;
}

const SaveTables& SaveTables::Get() {
  // Built once, on the first call, and never moved, which lets `SchemaFaults` keep pointers to the
  // tables and compare them with `&all.owed`.
  static const SaveTables kTables{
      .user{"UserData"},
      .eventUser{"EventUserData"},
      .roulette{"EventRouletteData"},
      .books{"BookData"},
      .abilities{"AbilityData"},
      .options{"OptionData"},
      .owed{"OwedData"},
      .normal{.items{"ItemData"},
              .rooms{"RoomData"},
              .quests{"QuestData"},
              .managers{"ManagerData"},
              .packages{"PackageData"},
              .exchanges{"ExchangeData"},
              .randomCards{"RandomCardData"}},
      .event{.items{"EventItemData"},
             .rooms{"EventRoomData"},
             .quests{"EventQuestData"},
             .managers{"EventManagerData", kEventManagerColumns},
             .packages{"EventPackageData"},
             .exchanges{"EventExchangeData"},
             .randomCards{"EventRandomCardData"}},
  };
  return kTables;
}

// Copies only the `RecordTable` part of each table, so the result carries no domains. It holds 21
// tables: seven that stand alone, then seven for each mode.
std::vector<platform::RecordTable> SaveTables::All() const {
  std::vector<platform::RecordTable> all{user, eventUser, roulette, books, abilities, options, owed};
  for (const ModeTables* mode : {&normal, &event}) {
    all.insert(all.end(), {mode->items, mode->rooms, mode->quests, mode->managers, mode->packages,
                           mode->exchanges, mode->randomCards});
  }
  return all;
}

}  // namespace cellworks
