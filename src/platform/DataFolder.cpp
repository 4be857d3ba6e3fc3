#include "platform/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace cellworks::platform {

DataFolder::DataFolder(std::string path) : path_(std::move(path)) {
  std::error_code error;
  std::filesystem::create_directories(path_, error);
  if (!error && access(path_.c_str(), W_OK) == 0) {
    lock_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (lock_ < 0) {
    throw FatalError(fmt::format("The data folder {} cannot be written: {}", path_,
                                 error ? error.message() : std::strerror(errno)));
  }
  // The lock is on the folder itself, so it leaves no file behind and ends with the process.
  if (flock(lock_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    close(lock_);
    throw FatalError(fmt::format("Cellworks is already running on the data folder {}", path_));
  }
  MakePrivate();
}

// Also tightens what an older game left open to others.
void DataFolder::MakePrivate() const {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::permissions(path_, fs::perms::owner_all, error);
  for (const fs::directory_entry& entry : fs::directory_iterator(path_, error)) {
    // Not through a link, which may lead out of the folder.
    if (entry.symlink_status(error).type() == fs::file_type::regular) {
      fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, error);
    }
  }
}

DataFolder::~DataFolder() {
  close(lock_);
}

std::string DataFolder::DefaultPath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/cellworks";
  const char* home = std::getenv("HOME");
  if (!home || !*home) throw FatalError("There is no home folder; name a data folder with --data-dir");
  return std::string(home) + "/.local/share/cellworks";
}

std::string DefaultAssetFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").replace_filename("assets");
}

}  // namespace cellworks::platform
