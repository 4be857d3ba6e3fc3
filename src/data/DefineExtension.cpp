/*
 * Reads single settings and stage gates from their tables, and lets remote values replace them. A
 * remote value passes through `Accepted` first, so a rejected one leaves both tables as they were.
 */
#include "data/DefineExtension.h"

#include "data/Tables.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace cellworks {

int DefineValue(std::string_view key) {
  return Quv::Tables::GetTable<Quv::Define>().GetData(key).value;
}

int OpenStage(std::string_view key) {
  return Quv::Tables::GetTable<Quv::ContentsOpen>().GetData(key).value;
}

std::optional<int> Quv::DefineExtension::Accepted(std::string_view key, std::string_view value) {
  // These settings must be at least 1, so "0" is refused for them but accepted for any other key.
  // Negative numbers are refused for all.
  const bool isDivisor = key == "2x_boost_time_per_ads" || key == "interstitial_ad_quest" ||
                         key == "jackpot_chance_roulette_count";
  const auto number = ParseInt(value);
  if (!number || *number < (isDivisor ? 1 : 0)) return std::nullopt;
  return number;
}

void Quv::DefineExtension::Override(std::string_view key, std::string_view value) {
  const auto number = Accepted(key, value);
  if (!number) {
    log::Warn("The remote value \"{}\" of {} is ignored", value, key);
    return;
  }
  Tables::EditTable<Define>().Put({std::string(key), *number});
  auto& gates = Tables::EditTable<ContentsOpen>();
  // Only a gate that already exists is replaced, and it keeps its `type`; a key without one
  // changes `Define` alone.
  if (const ContentsOpenData* gate = gates.Find(key)) gates.Put({gate->idx, gate->type, *number});
}

}  // namespace cellworks
