/*
 * Brings up the device's services around one data folder and manages the player's id in it. The
 * folder is locked first, and the settings, preferences and analytics then take their paths from
 * it. HoldFiles sets one flag that UserId obeys and passes the same state on to the preferences
 * and analytics.
 */
#include "platform/Device.h"

#include <sys/random.h>

#include <array>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "platform/Files.h"

namespace cellworks::platform {
namespace {

Settings ReadSettings(const DataFolder& folder, const std::string& chosenFile) {
  // A chosen file is read without a check that it exists, while a missing file of the folder's own
  // just means default settings.
  if (!chosenFile.empty()) return Settings::Read(chosenFile);
  const std::string ownFile = folder.File("settings.json");
  return std::filesystem::exists(ownFile) ? Settings::Read(ownFile) : Settings();
}

// From the system's entropy, not from the game's seedable generator.
std::string MakeUserId() {
  std::array<uint64_t, 2> bits{};
  if (getentropy(bits.data(), sizeof bits) != 0) return {};
  return fmt::format("{:016x}{:016x}", bits[0], bits[1]);
}

}  // namespace

Device::Device(Clock& clock, Host& host, const std::string& dataFolder, const std::string& settingsFile)
    : clock(clock),
      host(host),
      folder(dataFolder),
      settings(ReadSettings(folder, settingsFile)),
      preferences(folder.File("preferences.json")),
      http(settings.request_timeout_seconds),
      analytics(folder.File("analytics.jsonl"), clock) {}

std::string Device::Version() {
  return CELLWORKS_VERSION;
}

std::string Device::UserId() const {
  const std::string path = folder.File("user-id");
  std::error_code error;
  if (std::filesystem::exists(path, error)) {
    // Never replaced, even when unreadable: it is the only key to the backup.
    const std::string text = ReadFile(path).value_or("");
    const auto words = Words(text);
    return words.size() == 1 ? std::string(words.front()) : std::string();
  }
  // Held files block only the making of an id; one that exists has been returned above.
  if (filesHeld_) return {};
  const std::string id = MakeUserId();
  // An id that could not be stored is not handed out, since the next run would not know it.
  return !id.empty() && ReplaceFile(path, id + '\n') ? id : std::string();
}

void Device::HoldFiles(bool held) {
  filesHeld_ = held;
  preferences.Hold(held);
  analytics.Hold(held);
}

}  // namespace cellworks::platform
