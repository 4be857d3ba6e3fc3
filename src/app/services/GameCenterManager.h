#pragma once

#include <string>

#include "engine/core/Object.h"

namespace cellworks {

// Signs the player in. The user id is the key of the backup, and its only protection: never log it.
// `PluginSystem` owns the one instance, so every run starts signed out.
class GameCenterManager : public Service<GameCenterManager> {
 public:
  void Activate() { active_ = true; }
  // `cb` runs only after a success.
  void LogIn(const Action& cb = {});
  void LogOut() { user_.clear(); }

  bool IsLoggedIn() const { return !user_.empty(); }
  // "-" while signed out; a debug build then answers `ManualKey` or the setting "debug_user_id".
  std::string UserId() const;
  bool IsValidateID() const;

  std::string ManualKey;

 private:
  bool active_ = false;
  std::string user_;
};

}  // namespace cellworks
