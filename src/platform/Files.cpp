/*
 * Reads and writes whole files through POSIX calls, reporting failure by the result instead of by
 * an exception.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

namespace cellworks::platform {
namespace {

bool WriteAll(int file, std::string_view content) {
  while (!content.empty()) {
    // One write may take only part of the content: if 4,096 of 10,000 bytes go out, the loop
    // carries on with the other 5,904. An interrupted call is tried again.
    const ssize_t written = write(file, content.data(), content.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  std::string content;
  std::array<char, 16384> buffer;
  ssize_t count = 0;
  while ((count = read(file, buffer.data(), buffer.size())) > 0) {
    content.append(buffer.data(), static_cast<size_t>(count));
  }
  close(file);
  // A read that fails midway drops what it has gathered, while an empty file gives an empty
  // string.
  if (count < 0) return std::nullopt;
  return content;
}

bool ReplaceFile(const std::string& path, std::string_view content) {
  const std::string temporary = path + ".new";
  const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  // The sync comes before the rename, so the new name never stands for content that was not yet
  // flushed.
  const bool replaced = file >= 0 && WriteAll(file, content) && fsync(file) == 0 &&
                        std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!replaced) {
    // Logged before the unlink, which could overwrite `errno`.
    log::Warn("{} could not be written: {}", path, std::strerror(errno));
    unlink(temporary.c_str());
  }
  if (file >= 0) close(file);
  return replaced;
}

void CreatePrivateFile(const std::string& path) {
  if (const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
      file >= 0) {
    close(file);
  }
}

}  // namespace cellworks::platform
