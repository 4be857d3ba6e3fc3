#pragma once

#include <string>
#include <string_view>

namespace cellworks::platform {

// The folder of the player's files, held against every other run of the game for as long as this lives.
class DataFolder {
 public:
  // Creates the folder, and leaves it and the files in it to their owner alone: the save holds the key to the
  // backup. Throws `FatalError` when it is unwritable or another run holds it.
  explicit DataFolder(std::string path);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // "cellworks" in the user's XDG data home.
  static std::string DefaultPath();

  const std::string& Path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + '/' + std::string(name); }

 private:
  void MakePrivate() const;

  std::string path_;
  int lock_ = -1;
};

// "assets" beside the running program.
std::string DefaultAssetFolder();

}  // namespace cellworks::platform
