/*
 * Turns backup requests into JSON, delivers them and reads the answers. `PostJson` takes them to
 * the local store or over HTTP, and both routes end in `ParseReply`, so callers handle one kind of
 * result.
 */
#include "state/cloud/BackupClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/Device.h"
#include "platform/records/BackupStore.h"

namespace cellworks::backup {
namespace {

// Misspelt, but peers may rely on it.
constexpr const char* kContentType = "aaplication/json";
constexpr const char* kLocalStore = "backups.db";

// Writes compact JSON with the keys in the order given. Bytes that are not valid UTF-8 become
// replacement characters, where the default handler would throw.
std::string Dump(const nlohmann::ordered_json& request) {
  return request.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string SendSaveData::ToJson() const {
  return Dump({{"userid", userid}, {"saveDate", saveDate.ticks}, {"binary", binary}});
}

std::string SendLoadData::ToJson() const {
  return Dump({{"userid", userid}});
}

std::optional<ResultLoadData> ParseReply(const std::string& text) {
  try {
    const auto json = nlohmann::json::parse(text);
    // `at` throws when the key is missing or the text is not an object, so both cases end in the
    // catch below.
    if (json.at("result") != 1) return std::nullopt;
    ResultLoadData reply{.result = 1};
    // A reply without items still counts as a success, with `items` left none.
    if (const auto items = json.find("items"); items != json.end() && items->is_object()) {
      const auto date = items->find("saveDate");
      // A date that is no whole number, such as 1.5 or a string, is read as 0 and the rest is
      // kept. A `binary` or `userid` of the wrong type throws instead and voids the reply.
      const bool wholeDate = date != items->end() && date->is_number_integer();
      reply.items = {items->value("binary", ""), wholeDate ? date->get<int64_t>() : 0,
                     items->value("userid", "")};
    }
    return reply;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// The path and body are copied into the coroutine, but `reply` is a reference that must outlive
// the task.
Task PostJson(std::string path, std::string body, std::optional<ResultLoadData>& reply) {
  platform::Device& device = platform::Device::Instance();
  std::string url = device.settings.cloud_url;
  if (url.empty()) {
    // Keeps the local route from ending in the frame that started it, as the header promises.
    co_await NextFrame();
    reply = ParseReply(platform::BackupStore(device.folder.File(kLocalStore)).Answer(path, body));
    co_return;
  }

  if (url.ends_with('/')) url.pop_back();
  url += path;
  platform::HttpResponse response;
  co_await device.http.Post(url, kContentType, body, response);
  if (!response.Arrived()) {
    log::Warn("Server Data Manager: {}", response.error);
  } else if (!response.Succeeded()) {
    log::Warn("Server Data Manager: HTTP status {}", response.status);
  }
  // Whatever the body says, only a 2xx reply is an answer of the store.
  reply = response.Succeeded() ? ParseReply(response.body) : std::nullopt;
}

}  // namespace cellworks::backup
