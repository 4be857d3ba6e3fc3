#pragma once

#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "state/cloud/ServerDataManager.h"

// The wire form of the backups. Bodies hold the user id, the only key to a backup: never log them.
namespace cellworks::backup {

struct SendSaveData {
  std::string userid;
  DateTime saveDate;
  // The save file as Base64.
  std::string binary;

  std::string ToJson() const;
};

struct SendLoadData {
  std::string userid;

  std::string ToJson() const;
};

// None unless the text is a JSON object whose "result" is 1.
std::optional<ResultLoadData> ParseReply(const std::string& text);

// Sends a request to the setting "cloud_url", or without one to the store in the data folder. It ends in a
// later frame, with `reply` none for every kind of failure, a reply of a status other than 2xx among them.
Task PostJson(std::string path, std::string body, std::optional<ResultLoadData>& reply);

}  // namespace cellworks::backup
