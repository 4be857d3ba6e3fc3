#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cellworks {

// The tables of a save and the columns of those that have rows, as the file itself declares them.
struct SaveSchema {
  struct Column {
    std::string table;
    std::string name;
    bool isText = false;
    int64_t rows = 0;
  };

  static SaveSchema Of(const std::string& file);

  std::vector<std::string> tables;
  std::vector<std::string> filledTables;
  std::vector<Column> columns;
};

// One way of spoiling a save, drawn from a seed. Of six seeds in a row, three go through the columns in
// turn, one row of each: NULL, a value of the wrong type, -1, the largest integer and a string of a megabyte.
// The fourth flips bytes, cuts the file short, deletes a row or a table, or puts random bytes in its place.
// The last two take the kinds of `beyond`, each a damage that only the game's tables tell from a sound save,
// in turn, and the damages of each kind in turn.
struct Damage {
  // What the game must make of it.
  enum class Expect {
    // The same game, or a failed read that is told.
    Either,
    FailedRead,
    // The same game, and the file that it saves holds none of what `keptQuery` counts: an unknown name left
    // out, a moment brought within its span.
    SameGameWithout,
  };

  static Damage Of(uint64_t seed, const SaveSchema& schema, int64_t fileSize,
                   const std::vector<std::vector<Damage>>& beyond);
  // Applies it to the file of a save. Throws what SQLite throws.
  void Apply(const std::string& file) const;

  uint64_t seed = 0;
  std::string description;
  // Either a statement or changes to the bytes.
  std::string sql;
  std::vector<std::pair<int64_t, uint8_t>> flips;
  int64_t cutTo = -1;
  std::string replacement;
  Expect expect = Expect::Either;
  std::string keptQuery;
};

}  // namespace cellworks
