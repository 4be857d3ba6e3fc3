#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"

namespace cellworks {

// The remote configuration, fetched once at start-up. Before that, and when the fetch fails, it has no keys.
class QuvRemoteProp {
 public:
  static Task InitRemoteService();
  static Task FetchRemote();

  static std::vector<std::string> getRemoteKeys();
  static bool isRemoteConfig(std::string_view key);
  // The low 32 bits of the value; 0 when it is absent or not a whole number.
  static int getRemoteValueInt(std::string_view key);
  static std::string getRemoteValueStr(std::string_view key);
};

}  // namespace cellworks
