#pragma once

#include <string>
#include <string_view>

namespace cellworks::platform {

// The backend of the backups: one copy of a save for each user id, in one SQLite file. The game calls it in
// process, and the save server over HTTP. It holds no state of its own, so any thread may call it.
class BackupStore {
 public:
  static constexpr const char* kSavePath = "/SaveUserData";
  static constexpr const char* kLoadPath = "/LoadUserData";
  static constexpr const char* kFailure = R"({"result":0})";

  explicit BackupStore(std::string file) : file_(std::move(file)) {}

  // Creates the file. Throws `std::runtime_error` when it cannot be used.
  void Prepare() const;
  // The JSON reply to a JSON request. Whatever is malformed, unknown or cannot be stored gets `kFailure`.
  std::string Answer(std::string_view path, std::string_view request) const;

 private:
  std::string file_;
};

}  // namespace cellworks::platform
