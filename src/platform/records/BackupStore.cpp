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

// A request is one flat object. Dropping what is nested keeps a deep one from exhausting the stack.
Json ParseFlat(std::string_view text) {
  return Json::parse(text, [](int depth, Json::parse_event_t event, const Json& /*parsed*/) {
    return depth == 0 ||
           (event != Json::parse_event_t::object_start && event != Json::parse_event_t::array_start);
  });
}

}  // namespace

void BackupStore::Prepare() const {
  Open();
}

SQLite::Database BackupStore::Open() const {
  // The file holds the ids, which are the only keys to the copies.
  if (const int created = open(file_.c_str(), O_CREAT | O_EXCL | O_CLOEXEC, 0600); created >= 0) {
    close(created);
  }
  SQLite::Database database(file_, SQLite::OPEN_READWRITE, kBusyMilliseconds);
  // A copy then spans two pages of a new file rather than thirty, and is written in as few calls.
  database.exec("PRAGMA page_size = 65536");
  database.exec(
      "CREATE TABLE IF NOT EXISTS Backup"
      " (userid TEXT PRIMARY KEY, saveDate INTEGER NOT NULL, binary TEXT NOT NULL)");
  return database;
}

std::optional<BackupStore::Request> BackupStore::Read(std::string_view path, std::string_view text) {
  try {
    Json fields = ParseFlat(text);
    Request request{fields.at("userid").get<std::string>()};
    if (request.userId.empty() || request.userId.size() > kLongestUserId) return std::nullopt;
    if (path == kLoadPath) return request;
    if (path != kSavePath) return std::nullopt;

    const Json& saveDate = fields.at("saveDate");
    // A copy may be megabytes: it is moved, not copied.
    request.binary = std::move(fields.at("binary").get_ref<std::string&>());
    if (request.binary.empty() || !DecodeBase64(request.binary) || !saveDate.is_number_integer()) {
      return std::nullopt;
    }
    request.saveDate = saveDate.get<int64_t>();
    return request;
  } catch (const Json::exception&) {
    // The message quotes the request, and so perhaps an id.
    spdlog::warn("Backup store: a malformed request");
    return std::nullopt;
  }
}

void BackupStore::Keep(const SQLite::Database& database, const Request& request) {
  SQLite::Statement insert(database, "INSERT OR REPLACE INTO Backup VALUES (?, ?, ?)");
  insert.bind(1, request.userId);
  insert.bind(2, request.saveDate);
  insert.bindNoCopy(3, request.binary);
  insert.exec();
}

std::string BackupStore::Fetch(const SQLite::Database& database, const std::string& userId) {
  SQLite::Statement query(database, "SELECT binary, saveDate FROM Backup WHERE userid = ?");
  query.bind(1, userId);
  if (!query.executeStep()) return kFailure;
  // Built by moves, since the copy may be megabytes; the fields keep this order.
  Json items;
  items["binary"] = query.getColumn(0).getString();
  items["saveDate"] = query.getColumn(1).getInt64();
  items["userid"] = userId;
  Json reply;
  reply["result"] = 1;
  reply["items"] = std::move(items);
  return reply.dump();
}

std::string BackupStore::Answer(std::string_view path, std::string_view text) const {
  const auto request = Read(path, text);
  if (!request) return kFailure;
  try {
    const SQLite::Database database = Open();
    if (!request->IsSave()) return Fetch(database, request->userId);
    Keep(database, *request);
    return kSaved;
  } catch (const SQLite::Exception& error) {
    spdlog::error("Backup store: {}", error.what());
    return kFailure;
  }
}

}  // namespace cellworks::platform
