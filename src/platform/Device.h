#pragma once

#include <string>

#include "engine/core/Object.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/Host.h"
#include "platform/Http.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/RemoteConfig.h"

namespace cellworks::platform {

// Everything that a phone would supply, for one run of the game. The clock and the host are the real ones or
// simulated ones; the rest is the same in both cases. Reached as `platform::Device::Instance()`.
class Device : public Service<Device> {
 public:
  // Without a `settingsFile`, the data folder's own "settings.json" is read if there is one. Throws
  // `FatalError` when the folder is unwritable or in use, or the settings cannot be read.
  Device(Clock& clock, Host& host, const std::string& dataFolder, const std::string& settingsFile = {});

  // "major.minor.build"
  static std::string Version();

  // Signs in: the random id that is made at the first call and kept in the data folder, where only its owner
  // can read it. Empty when it can be neither read nor made. It is a secret: never log it.
  std::string UserId() const;

  // After a save that could not be read, every file of the data folder is left as it is until a read
  // succeeds: preferences change in memory alone, events are dropped, and no user id is made.
  void HoldFiles(bool held);

  Clock& clock;
  Host& host;
  const DataFolder folder;
  const Settings settings;
  Preferences preferences;
  Http http;
  AnalyticsLog analytics;
  // The active remote configuration.
  RemoteValues remoteValues;

 private:
  bool filesHeld_ = false;
};

}  // namespace cellworks::platform
