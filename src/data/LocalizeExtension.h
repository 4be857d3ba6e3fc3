#pragma once

#include <string>
#include <string_view>

#include "data/Config.h"
#include "engine/core/Text.h"

namespace cellworks {
namespace Quv::LocalizeExtension {

// In the player's language. A missing text is logged and reads as empty, as does the empty key.
const std::string& GetString(std::string_view key);
const std::string& GetString(std::string_view key, Config::Language language);
bool HasString(std::string_view key);
// Of a currency, card or item; empty for other rewards.
const std::string& GetItemName(int rewardType, int rewardIdx);

}  // namespace Quv::LocalizeExtension

// The text of `key` with its placeholders filled.
template <class... Args>
std::string Localized(std::string_view key, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return Quv::LocalizeExtension::GetString(key);
  } else {
    return FormatText(Quv::LocalizeExtension::GetString(key), args...);
  }
}

}  // namespace cellworks
