#include "platform/records/BackupStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/records/Base64.h"

namespace cellworks::platform {
namespace {

using Json = nlohmann::ordered_json;

constexpr size_t kLongestUserId = 128;
constexpr int kBusyMilliseconds = 2000;

SQLite::Database Open(const std::string& file) {
  // The file holds the ids, which are the only keys to the copies.
  if (const int created = open(file.c_str(), O_CREAT | O_EXCL | O_CLOEXEC, 0600); created >= 0) {
    close(created);
  }
  SQLite::Database database(file, SQLite::OPEN_READWRITE, kBusyMilliseconds);
  database.exec(
      "CREATE TABLE IF NOT EXISTS Backup"
      " (userid TEXT PRIMARY KEY, saveDate INTEGER NOT NULL, binary TEXT NOT NULL)");
  return database;
}

std::string Store(const std::string& file, const std::string& userId, const Json& request) {
  const auto& binary = request.at("binary").get_ref<const std::string&>();
  const Json& saveDate = request.at("saveDate");
  if (binary.empty() || !DecodeBase64(binary) || !saveDate.is_number_integer()) return BackupStore::kFailure;

  const SQLite::Database database = Open(file);
  SQLite::Statement insert(database, "INSERT OR REPLACE INTO Backup VALUES (?, ?, ?)");
  insert.bind(1, userId);
  insert.bind(2, saveDate.get<int64_t>());
  insert.bindNoCopy(3, binary);
  insert.exec();
  return Json{{"result", 1}}.dump();
}

std::string Fetch(const std::string& file, const std::string& userId) {
  const SQLite::Database database = Open(file);
  SQLite::Statement query(database, "SELECT binary, saveDate FROM Backup WHERE userid = ?");
  query.bind(1, userId);
  if (!query.executeStep()) return BackupStore::kFailure;
  const Json items{{"binary", query.getColumn(0).getString()},
                   {"saveDate", query.getColumn(1).getInt64()},
                   {"userid", userId}};
  return Json{{"result", 1}, {"items", items}}.dump();
}

// A request is one flat object. Dropping what is nested keeps a deep one from exhausting the stack.
Json ParseFlat(std::string_view text) {
  return Json::parse(text, [](int depth, Json::parse_event_t event, const Json& /*parsed*/) {
    return depth == 0 ||
           (event != Json::parse_event_t::object_start && event != Json::parse_event_t::array_start);
  });
}

}  // namespace

void BackupStore::Prepare() const {
  Open(file_);
}

std::string BackupStore::Answer(std::string_view path, std::string_view request) const {
  try {
    const Json fields = ParseFlat(request);
    const auto userId = fields.at("userid").get<std::string>();
    if (userId.empty() || userId.size() > kLongestUserId) return kFailure;
    if (path == kSavePath) return Store(file_, userId, fields);
    if (path == kLoadPath) return Fetch(file_, userId);
  } catch (const Json::exception&) {
    // The message quotes the request, and so perhaps an id.
    spdlog::warn("Backup store: a malformed request");
  } catch (const SQLite::Exception& error) {
    spdlog::error("Backup store: {}", error.what());
  }
  return kFailure;
}

}  // namespace cellworks::platform
