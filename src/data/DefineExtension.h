#pragma once

#include <optional>
#include <string_view>

namespace cellworks {

// A setting of the `Define` table; 0 for an absent key.
int DefineValue(std::string_view key);
// The stage from which a feature of `ContentsOpen` is open; 0 for an absent key.
int OpenStage(std::string_view key);

namespace Quv::DefineExtension {

// Applies every key of the remote configuration.
void SyncRemote();
// Makes `value` that of the setting, and of the feature gate if there is one of that key. What is not a whole
// number of 32 bits, lies below zero (every setting is a time, a count, a price or a stage), or would become
// a zero divisor, is logged and ignored.
void Override(std::string_view key, std::string_view value);
// The number that `Override` takes from `value`; none for what it ignores.
std::optional<int> Accepted(std::string_view key, std::string_view value);

}  // namespace Quv::DefineExtension
}  // namespace cellworks
