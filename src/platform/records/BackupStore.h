#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace SQLite {
class Database;
}

namespace cellworks::platform {

// The backend of the backups: one copy of a save for each user id, in one SQLite file. The game calls it in
// process, and the save server over HTTP. It holds no state of its own, so any thread may call it.
class BackupStore {
 public:
  static constexpr const char* kSavePath = "/SaveUserData";
  static constexpr const char* kLoadPath = "/LoadUserData";
  static constexpr const char* kFailure = R"({"result":0})";
  static constexpr const char* kSaved = R"({"result":1})";

  // A request that passed every check. A save carries its copy; a load has an empty `binary`.
  struct Request {
    std::string userId;
    int64_t saveDate = 0;
    std::string binary;

    bool IsSave() const { return !binary.empty(); }
  };

  explicit BackupStore(std::string file) : file_(std::move(file)) {}

  // Creates the file. Throws `std::runtime_error` when it cannot be used.
  void Prepare() const;
  // The JSON reply to a JSON request. Whatever is malformed, unknown or cannot be stored gets `kFailure`.
  std::string Answer(std::string_view path, std::string_view request) const;

  // The steps of `Answer`, for a caller that keeps its connections. `Read` gives none for what is refused;
  // `Open` gives a connection that waits a while for a lock; `Keep` and `Fetch` throw `SQLite::Exception`.
  static std::optional<Request> Read(std::string_view path, std::string_view text);
  SQLite::Database Open() const;
  static void Keep(const SQLite::Database& database, const Request& request);
  static std::string Fetch(const SQLite::Database& database, const std::string& userId);

 private:
  std::string file_;
};

}  // namespace cellworks::platform
