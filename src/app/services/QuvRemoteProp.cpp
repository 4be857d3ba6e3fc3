/*
 * Reads the remote configuration held by the device, with FetchRemote filling it and the getters
 * looking keys up. Nothing is cached here, so a getter sees the values as they are at the call.
 */
#include "app/services/QuvRemoteProp.h"

#include "engine/core/Text.h"
#include "platform/Device.h"

namespace cellworks {
namespace {

// Lets the getters work before a Device exists. The empty map is static because a reference to it
// is returned.
const platform::RemoteValues& Values() {
  static const platform::RemoteValues kNone;
  return platform::Device::Exists() ? platform::Device::Instance().remoteValues : kNone;
}

}  // namespace

Task QuvRemoteProp::InitRemoteService() {
  // The stand-in has no dependencies to check.
  co_return;
}

Task QuvRemoteProp::FetchRemote() {
  return platform::FetchRemoteConfig(platform::Device::Instance().remoteValues);
}

std::vector<std::string> QuvRemoteProp::getRemoteKeys() {
  std::vector<std::string> keys;
  for (const auto& [key, value] : Values()) keys.push_back(key);
  return keys;
}

bool QuvRemoteProp::isRemoteConfig(std::string_view key) {
  return Values().contains(key);
}

int QuvRemoteProp::getRemoteValueInt(std::string_view key) {
  // Larger numbers wrap: "4294967297" gives 1.
  return static_cast<int>(ParseInt64(getRemoteValueStr(key)).value_or(0));
}

std::string QuvRemoteProp::getRemoteValueStr(std::string_view key) {
  const auto found = Values().find(key);
  return found == Values().end() ? std::string() : found->second;
}

}  // namespace cellworks
