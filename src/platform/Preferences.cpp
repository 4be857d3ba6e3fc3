/*
 * Reads a JSON file once into a map, answers every lookup from that map, and rewrites the whole
 * file after a change.
 */
#include "platform/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Saturate.h"
#include "platform/Files.h"

namespace cellworks::platform {

Preferences::Preferences(std::string path) : path_(std::move(path)) {
  // With exceptions off, bad JSON gives a value that is no object. An absent file is read as "{}"
  // and so brings no warning.
  const auto json = nlohmann::json::parse(ReadFile(path_).value_or("{}"), nullptr, false);
  if (!json.is_object()) {
    log::Warn("{} is damaged; starting without preferences", path_);
    return;
  }
  for (const auto& [key, value] : json.items()) {
    // Values of other kinds, such as booleans or lists, are skipped, and so vanish from the file
    // at the next write.
    if (value.is_string()) values_[key] = value.get<std::string>();
    if (value.is_number()) values_[key] = Saturate32(value.get<double>());
  }
}

template <class T>
std::optional<T> Preferences::Get(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end() || !std::holds_alternative<T>(found->second)) return std::nullopt;
  return std::get<T>(found->second);
}

std::optional<std::string> Preferences::GetString(const std::string& key) const {
  return Get<std::string>(key);
}

std::optional<int> Preferences::GetInt(const std::string& key) const {
  return Get<int>(key);
}

void Preferences::SetString(const std::string& key, std::string value) {
  values_[key] = std::move(value);
  Write();
}

void Preferences::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Write();
}

void Preferences::Delete(const std::string& key) {
  // Deleting an absent key leaves the file alone.
  if (values_.erase(key) > 0) Write();
}

void Preferences::Write() const {
  // Ending the hold writes nothing by itself: changes made meanwhile reach the disk with the next
  // write.
  if (held_) return;
  auto json = nlohmann::json::object();
  for (const auto& entry : values_) {
    std::visit([&](const auto& value) { json[entry.first] = value; }, entry.second);
  }
  ReplaceFile(path_, json.dump(2) + '\n');
}

}  // namespace cellworks::platform
