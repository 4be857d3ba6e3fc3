#pragma once

#include <map>
#include <string>

#include "engine/core/Task.h"

namespace cellworks::platform {

// Whole numbers as text, by key.
using RemoteValues = std::map<std::string, std::string, std::less<>>;

// Reads the JSON object that the setting "remote_config" names into `values`. Without the setting, or on any
// failure, they stay as they are.
Task FetchRemoteConfig(RemoteValues& values);

}  // namespace cellworks::platform
