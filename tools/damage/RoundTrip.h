#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/save/TableReach.h"

namespace cellworks {

// A cell as SQLite holds it: its type and its value.
struct Cell {
  std::string type;
  std::string value;
  bool operator==(const Cell&) const = default;
};

// What a round trip makes of a difference beyond what any read may change.
enum class Difference {
  Change,
  // What the start does in play.
  Play,
  // What the read takes although no play writes it, and the start then mends: the read is to refuse it.
  NeverWritten,
};

// Judges cells by table and column, and the rows of one key when they are read and written in other numbers.
struct TripAllowance {
  std::function<Difference(std::string_view table, std::string_view column, const std::vector<Cell>& readRow,
                           const Cell& read, const Cell& written)>
      cell;
  std::function<Difference(std::string_view table, const std::vector<std::vector<Cell>>& read,
                           const std::vector<std::vector<Cell>>& written)>
      rows;
};

// Begins each change that `NeverWritten` judges.
inline constexpr std::string_view kNeverWritten = "never written: ";

// What reading a save and saving it all back changes, cell by cell: "Table.column of row N: read, written".
// None when the file does not read. Left out: the unknown badge and lesson names that the read skips, a
// moment that the read brought nearer, and the zero value of an amount that older files lack.
std::optional<std::vector<std::string>> RoundTripChanges(const std::string& file, const TableReach& reach);

// The same through the game itself: starts it on the data folder with the clock at its last leave time,
// lets it reach play, has every system save everything, and compares with `read`, the save as it was. Rows
// are matched by their keys. Beyond the read's own allowances, only what the start itself does in play may
// differ (see `GameStartAllowance`). None when the game does not read the file.
class Harness;
std::optional<std::vector<std::string>> GameRoundTripChanges(Harness& harness, const std::string& folder,
                                                             const std::string& read);

}  // namespace cellworks
