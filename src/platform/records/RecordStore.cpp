/*
 * Reads and rewrites whole tables of an SQLite file through one connection, which is opened on
 * first use and given up by `Close`. Reading adapts to the columns that the file has, while the
 * first `Write` on a connection switches to a write-ahead log and adds missing tables and columns.
 * `Replace` then works inside the transaction of `Write`, with statements prepared once for each
 * table. `Close` folds the log back into the file if this connection has prepared it for writing.
 * A small tokenizer judges whether a stored definition is plain.
 */
#include "platform/records/RecordStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "platform/Files.h"

namespace cellworks::platform {
namespace {

// SQLite compares names without regard to case.
struct NameLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return sqlite3_stricmp(a.c_str(), b.c_str()) < 0;
  }
};

// The name must hold no double quote itself, since none is escaped here.
std::string Quoted(const std::string& name) {
  return '"' + name + '"';
}

std::string Declaration(const RecordColumn& column) {
  return Quoted(column.name) + ' ' + column.type;
}

// Joins one piece of SQL for each column in the table's own order, which lets cells and parameters
// be matched by position.
template <class Describe>
std::string ListColumns(const RecordTable& table, Describe describe) {
  std::vector<std::string> parts;
  for (const RecordColumn& column : table.columns) parts.push_back(describe(column));
  return fmt::format("{}", fmt::join(parts, ", "));
}

RecordCell ReadCell(const SQLite::Column& column) {
  if (column.isNull()) return {};
  if (column.isInteger()) return column.getInt64();
  if (column.isBlob()) return RecordBytes{column.getString()};
  // A floating-point value has no cell type of its own and comes back as text too.
  return column.getString();
}

bool IsWordStart(char c) {
  // The character functions are undefined for negative values, which a plain `char` may have.
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsWordPart(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// The tokens of an SQL statement: names (quoted ones without their quotes, flagged), words and single marks.
// None for a comment or a literal, which no definition of the game holds.
struct Token {
  std::string text;
  bool quoted = false;
  bool operator==(std::string_view mark) const { return !quoted && text == mark; }
};

std::optional<std::vector<Token>> Tokens(std::string_view sql) {
  std::vector<Token> tokens;
  for (size_t at = 0; at < sql.size();) {
    const char c = sql[at];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++at;
    } else if (c == '"' || c == '`' || c == '[') {
      const char close = c == '[' ? ']' : c;
      std::string name;
      for (++at;; ++at) {
        // A name that is never closed makes the whole statement unreadable.
        if (at >= sql.size()) return std::nullopt;
        if (sql[at] == close) {
          // A doubled quote stands for one, so "a""b" names a"b. Brackets have no such escape.
          if (close != ']' && at + 1 < sql.size() && sql[at + 1] == close) {
            name += close;
            ++at;
            continue;
          }
          ++at;
          break;
        }
        name += sql[at];
      }
      tokens.push_back({std::move(name), true});
    } else if (IsWordStart(c)) {
      const size_t start = at;
      while (at < sql.size() && IsWordPart(sql[at])) ++at;
      tokens.push_back({std::string(sql.substr(start, at - start))});
    } else if (c == '(' || c == ')' || c == ',') {
      tokens.push_back({std::string(1, c)});
      ++at;
    } else {
      return std::nullopt;
    }
  }
  return tokens;
}

bool SameName(std::string_view a, std::string_view b) {
  // The sizes must match first: the comparison gets only the length of `a`, and would read past a
  // shorter `b` or accept a longer one.
  return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

// The words that begin a column's constraint, which a plain column has none of.
bool IsConstraint(std::string_view word) {
  for (const char* keyword : {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK", "DEFAULT", "COLLATE",
                              "REFERENCES", "GENERATED", "AS", "KEY", "AUTOINCREMENT"}) {
    if (SameName(word, keyword)) return true;
  }
  return false;
}

// `CREATE TABLE name (column type, ...)`, as `Write` makes it and `ALTER TABLE ... ADD COLUMN` extends it.
bool IsPlainDefinition(std::string_view sql, const RecordTable& table) {
  const auto tokens = Tokens(sql);
  // The shortest definition, `CREATE TABLE name (column)`, has six tokens, so the size test also
  // guards the indexing after it. The closing parenthesis must come last, which turns away options
  // such as WITHOUT ROWID.
  if (!tokens || tokens->size() < 6 || !SameName((*tokens)[0].text, "CREATE") ||
      !SameName((*tokens)[1].text, "TABLE") || !SameName((*tokens)[2].text, table.name) ||
      (*tokens)[3] != "(" || tokens->back() != ")") {
    return false;
  }
  // Between the parentheses: names, each followed by the words of its type.
  std::vector<std::vector<Token>> columns(1);
  for (size_t at = 4; at + 1 < tokens->size(); ++at) {
    const Token& token = (*tokens)[at];
    if (token == ",") {
      // A stray comma leaves an empty column behind, which is refused below.
      columns.emplace_back();
    } else if (token == "(" || token == ")") {
      // An inner parenthesis would belong to a sized type, a check or a key.
      return false;
    } else {
      columns.back().push_back(token);
    }
  }
  return std::ranges::all_of(columns, [&](const std::vector<Token>& column) {
    // A quoted first word is always a name, so a column "key" passes where a bare KEY is refused.
    if (column.empty() || (!column[0].quoted && IsConstraint(column[0].text))) return false;
    std::string type;
    for (size_t word = 1; word < column.size(); ++word) {
      if (column[word].quoted || IsConstraint(column[word].text)) return false;
      // The words are joined by single spaces, so the spacing in the file does not matter to the
      // comparison.
      type += (word > 1 ? " " : "") + column[word].text;
    }
    const auto own = std::ranges::find_if(
        table.columns, [&](const RecordColumn& known) { return SameName(known.name, column[0].text); });
    // A column outside the schema may have any type or none; a known one must have its own.
    return own == table.columns.end() || SameName(own->type, type);
  });
}

}  // namespace

struct RecordStore::Connection {
  // The two statements that `Replace` runs. For a table t with columns a and b, the second is
  // `INSERT INTO "t" ("a", "b") VALUES (?, ?)`.
  struct Rewrite {
    Rewrite(const SQLite::Database& database, const RecordTable& table)
        : clear(database, "DELETE FROM " + Quoted(table.name)),
          insert(
              database,
              fmt::format("INSERT INTO {} ({}) VALUES ({})", Quoted(table.name),
                          ListColumns(table, [](const RecordColumn& column) { return Quoted(column.name); }),
                          ListColumns(table, [](const RecordColumn&) { return "?"; }))) {}

    SQLite::Statement clear;
    SQLite::Statement insert;
  };

  // `Private` runs while the arguments are evaluated, so `CreatePrivateFile` has been called
  // before SQLite opens the path.
  explicit Connection(const std::string& path)
      : database(Private(path), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {
    // Closing must not fold the journal of a killed run into a file that may turn out to be damaged.
    sqlite3_db_config(database.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }

  // The save holds the user id, the only key to its backup.
  static const std::string& Private(const std::string& path) {
    CreatePrivateFile(path);
    return path;
  }

  // Empty when the file lacks the table, since an SQLite table has at least one column. The
  // callers use that as their test for a missing table.
  std::set<std::string, NameLess> ColumnsOf(const RecordTable& table) const {
    SQLite::Statement query(database, "SELECT name FROM pragma_table_info(?)");
    query.bind(1, table.name);
    std::set<std::string, NameLess> names;
    while (query.executeStep()) names.insert(query.getColumn(0).getString());
    return names;
  }

  void Complete(const RecordTable& table) {
    const auto present = ColumnsOf(table);
    if (present.empty()) {
      database.exec(fmt::format("CREATE TABLE {} ({})", Quoted(table.name), ListColumns(table, Declaration)));
      return;
    }
    for (const RecordColumn& column : table.columns) {
      // The set ignores case as SQLite does; otherwise a column stored in another case would be
      // added again, which SQLite refuses as a duplicate. Rows already there get null in an added
      // column.
      if (present.contains(column.name)) continue;
      database.exec(fmt::format("ALTER TABLE {} ADD COLUMN {}", Quoted(table.name), Declaration(column)));
    }
  }

  // A commit to the write-ahead log needs no sync to survive a kill; a power cut can only lose the last ones.
  void PrepareForWriting(std::span<const RecordTable> schema) {
    // The journal mode cannot be changed within a transaction, so this comes before the one below.
    database.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    SQLite::Transaction transaction(database);
    for (const RecordTable& table : schema) Complete(table);
    transaction.commit();
    // Set only after the commit, so that after a failure the next `Write` prepares the file again.
    writing = true;
  }

  SQLite::Database database;
  // By table name. Declared after `database` and so destroyed before it, because statements must
  // be finalized before their connection closes.
  std::map<std::string, Rewrite> rewrites;
  bool writing = false;
};

RecordStore::RecordStore(std::string path, std::vector<RecordTable> schema)
    : path_(std::move(path)), schema_(std::move(schema)) {}

RecordStore::~RecordStore() {
  Close();
}

RecordStore::Connection& RecordStore::Open() {
  // When the constructor throws, `connection_` stays empty and the next operation tries again.
  if (!connection_) connection_ = std::make_unique<Connection>(path_);
  return *connection_;
}

// The check stops at the first problem, whose description becomes the exception's message. A sound
// file yields the single row "ok".
void RecordStore::CheckIntegrity() {
  const std::string verdict = Open().database.execAndGet("PRAGMA quick_check(1)").getString();
  if (verdict != "ok") throw std::runtime_error(verdict);
}

std::vector<RecordRow> RecordStore::Read(const RecordTable& table) {
  const Connection& connection = Open();
  const auto present = connection.ColumnsOf(table);
  if (present.empty()) return {};

  // A missing column is selected as a literal NULL to keep the positions: with b absent, a, b, c
  // becomes `"a", NULL, "c"`. Naming it anyway would fail, or SQLite could take the quoted name
  // for a string.
  const std::string columns = ListColumns(table, [&](const RecordColumn& column) {
    return present.contains(column.name) ? Quoted(column.name) : "NULL";
  });
  // `Replace` inserts into an emptied table in the order of its rows, so the row ids repeat that
  // order.
  SQLite::Statement query(connection.database,
                          fmt::format("SELECT {} FROM {} ORDER BY rowid", columns, Quoted(table.name)));
  std::vector<RecordRow> rows;
  while (query.executeStep()) {
    RecordRow& row = rows.emplace_back();
    for (int i = 0; i < query.getColumnCount(); ++i) row.push_back(ReadCell(query.getColumn(i)));
  }
  return rows;
}

std::vector<bool> RecordStore::HasColumns(const RecordTable& table) {
  const auto present = Open().ColumnsOf(table);
  std::vector<bool> has;
  for (const RecordColumn& column : table.columns) has.push_back(present.contains(column.name));
  return has;
}

std::vector<std::string> RecordStore::OtherObjects() {
  // An underscore is a wildcard of LIKE, hence the escapes.
  SQLite::Statement query(Open().database,
                          "SELECT type || ' ' || name FROM sqlite_master WHERE type != 'table' AND "
                          "NOT (type = 'index' AND name LIKE 'sqlite\\_autoindex\\_%' ESCAPE '\\')");
  std::vector<std::string> objects;
  while (query.executeStep()) objects.push_back(query.getColumn(0).getString());
  return objects;
}

bool RecordStore::IsPlain(const RecordTable& table) {
  SQLite::Statement query(Open().database,
                          "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
  query.bind(1, table.name);
  return !query.executeStep() || IsPlainDefinition(query.getColumn(0).getString(), table);
}

// When `changes` throws, the transaction is destroyed without a commit and rolls back. The schema
// is brought up to date in a transaction of its own before that, so its additions stay.
void RecordStore::Write(const std::function<void()>& changes) {
  Connection& connection = Open();
  if (!connection.writing) connection.PrepareForWriting(schema_);
  SQLite::Transaction transaction(connection.database);
  changes();
  transaction.commit();
}

void RecordStore::Replace(const RecordTable& table, std::span<const RecordRow> rows) {
  Connection& connection = Open();
  // Preparing a statement needs the table and its columns to exist, which `Write` has seen to
  // before it runs `changes`.
  auto& [clear, insert] =
      connection.rewrites.try_emplace(table.name, connection.database, table).first->second;
  // A reset repeats the error of the statement's last run, which has been reported then.
  clear.tryReset();
  clear.exec();
  for (const RecordRow& row : rows) {
    insert.tryReset();
    int parameter = 0;
    // Bindings outlive a reset, so a row needs a cell for every column: a missing one would store
    // the value of the row before.
    for (const RecordCell& cell : row) {
      ++parameter;
      if (const auto* number = std::get_if<int64_t>(&cell)) {
        insert.bind(parameter, *number);
      } else if (const auto* text = std::get_if<std::string>(&cell)) {
        insert.bind(parameter, *text);
      } else if (const auto* bytes = std::get_if<RecordBytes>(&cell)) {
        insert.bind(parameter, bytes->bytes.data(), static_cast<int>(bytes->bytes.size()));
      } else {
        // An empty cell is bound as null explicitly, to clear what the last row left there.
        insert.bind(parameter);
      }
    }
    insert.exec();
  }
}

bool RecordStore::Close() {
  // Moved into a local, so the connection is closed on every way out, and a later operation opens
  // a new one. A connection that has only read leaves any journal alone.
  const std::unique_ptr<Connection> connection = std::move(connection_);
  if (!connection || !connection->writing) return false;
  // No statement may be left in use when the journal mode changes.
  connection->rewrites.clear();
  try {
    // Leaving the write-ahead log copies its content into the file and deletes it. The reply names
    // the mode now in force, which remains "wal" if the change could not be made.
    return connection->database.execAndGet("PRAGMA journal_mode = DELETE").getString() == "delete";
  } catch (const SQLite::Exception& error) {
    log::Warn("The save's journal stays beside it: {}", error.what());
    return false;
  }
}

void RecordStore::DropJournals() {
  // SQLite must have let go of the journals before they are removed. A journal that does not exist
  // is passed over, as the result of the removal is ignored.
  Close();
  for (const char* suffix : {"-wal", "-shm", "-journal"}) std::remove((path_ + suffix).c_str());
}

}  // namespace cellworks::platform
