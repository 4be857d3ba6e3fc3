#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace cellworks::platform {

struct RecordColumn {
  std::string name;
  // As the schema declares it.
  std::string type;
};

// A table without keys or constraints, which is always read and rewritten whole.
struct RecordTable {
  std::string name;
  std::vector<RecordColumn> columns;
};

// What a cell of bytes holds, which no record does.
struct RecordBytes {
  std::string bytes;
};

using RecordCell = std::variant<std::monostate, int64_t, std::string, RecordBytes>;
using RecordRow = std::vector<RecordCell>;

// Tables of rows in one SQLite file. The connection and its statements are kept between operations, and
// reopened after `Close`. Until the first `Write` the file is not changed by a single byte. Every operation
// but `Close` throws `std::runtime_error` when it fails.
class RecordStore {
 public:
  RecordStore(std::string path, std::vector<RecordTable> schema);
  ~RecordStore();

  void CheckIntegrity();
  // In stored order. A table that the file lacks has no rows, and a column that it lacks reads as null.
  // Bytes, which no record holds, throw.
  std::vector<RecordRow> Read(const RecordTable& table);
  // For each column of `table`, whether the file has it.
  std::vector<bool> HasColumns(const RecordTable& table);
  // The file's schema objects other than tables and the indexes that SQLite makes for them, as "type name".
  std::vector<std::string> OtherObjects();
  // Whether the file's definition of `table` is one that `Write` makes or leaves: a plain list of columns in
  // any order, each of the table's with its type and one outside it with a type at most, and nothing else (no
  // key, constraint, default or collation, and a row id). True when the file lacks the table.
  bool IsPlain(const RecordTable& table);

  // Brings the file up to the schema and runs `changes` as one transaction, which survives a kill once this
  // has returned. Tables and columns outside the schema are left alone.
  void Write(const std::function<void()>& changes);
  // Only inside `Write`.
  void Replace(const RecordTable& table, std::span<const RecordRow> rows);

  // Lets go of the file. True when it now holds everything by itself, with no journal beside it.
  bool Close();
  // Closes, and removes the journals that would otherwise be applied to another file put at this path.
  void DropJournals();

 private:
  struct Connection;
  Connection& Open();

  std::string path_;
  std::vector<RecordTable> schema_;
  std::unique_ptr<Connection> connection_;
};

}  // namespace cellworks::platform
