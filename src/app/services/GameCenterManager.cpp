/*
 * Keeps the signed-in user's id in memory, taking it from the device, and answers a placeholder
 * while there is none.
 */
#include "app/services/GameCenterManager.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "platform/Device.h"

namespace cellworks {

void GameCenterManager::LogIn(const Action& cb) {
  log::Info("Login Test: Start");
  // Signing in before Activate fails just as an unreadable id does: `cb` is not run, and an id
  // from an earlier success stays.
  std::string id = active_ ? platform::Device::Instance().UserId() : std::string();
  if (id.empty()) {
    log::Warn("Login Test: Function Call Result == False / no user id could be read or made");
    return;
  }
  user_ = std::move(id);
  log::Info("Login Test: Success");
  Run(cb);
}

std::string GameCenterManager::UserId() const {
  if (IsLoggedIn()) return user_;
#ifndef NDEBUG
  // ManualKey comes before the setting.
  if (!Words(ManualKey).empty()) return ManualKey;
  const std::string& debugId = platform::Device::Instance().settings.debug_user_id;
  if (!debugId.empty()) return debugId;
#endif
  return "-";
}

bool GameCenterManager::IsValidateID() const {
  const std::string id = UserId();
  return !id.empty() && id != "-" && id != "UnknownID";
}

}  // namespace cellworks
