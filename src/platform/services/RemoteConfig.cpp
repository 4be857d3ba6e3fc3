/*
 * Takes text from a web address or a local file and keeps its whole numbers. A source that fails
 * is passed on as empty text, so the parsing alone decides whether the present values are
 * replaced.
 */
#include "platform/services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "platform/Device.h"
#include "platform/Files.h"

namespace cellworks::platform {
namespace {

void Activate(const std::string& text, RemoteValues& values) {
  // Only plain values count, and dropping the rest while parsing bounds the depth.
  const auto shallow = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= 1; };
  // With exceptions turned off, malformed text gives a discarded value, which is no object.
  const auto json = nlohmann::json::parse(text, shallow, false);
  if (!json.is_object()) {
    log::Warn("The remote configuration could not be fetched, or is no JSON object");
    return;
  }
  // The new object replaces the old values entirely: a key that it lacks is gone.
  values.clear();
  for (const auto& [key, value] : json.items()) {
    // Both 12 and "12" end as the text 12.
    std::string valueText = value.is_string() ? value.get<std::string>() : value.dump();
    if (ParseInt64(valueText)) {
      values[key] = std::move(valueText);
    } else {
      // Read as 0, it would override a price or a divisor.
      log::Warn("The remote value of \"{}\" is not a whole number and is ignored", key);
    }
  }
}

}  // namespace

// `values` is used after the `co_await`, so it must outlive the task.
Task FetchRemoteConfig(RemoteValues& values) {
  Device& device = Device::Instance();
  const std::string& source = device.settings.remote_config;
  if (IsWebAddress(source)) {
    HttpResponse response;
    co_await device.http.Get(source, response);
    Activate(response.Succeeded() ? response.body : std::string(), values);
  } else if (!source.empty()) {
    Activate(ReadFile(source).value_or(""), values);
  }
}

}  // namespace cellworks::platform
