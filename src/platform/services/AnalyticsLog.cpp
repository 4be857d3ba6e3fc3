/*
 * Appends each event as one line of JSON, opening the file anew each time, and moves a full file
 * aside first.
 */
#include "platform/services/AnalyticsLog.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/Files.h"

namespace cellworks::platform {

void AnalyticsLog::Record(std::string_view service, std::string_view event,
                          const std::vector<AnalyticsParameter>& parameters) const {
  if (held_) return;
  nlohmann::ordered_json line{{"time", static_cast<int64_t>(clock_.UtcNow().ToUnixSeconds())},
                              {"service", service},
                              {"event", event}};
  for (const auto& [name, value] : parameters) line["parameters"][name] = value;

  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path_, error);
  // The limit is tested before the append, so the last line may carry a file past 524288 bytes. A
  // missing file sets `error` and skips this.
  if (!error && size >= kLargestFile) std::filesystem::rename(path_, path_ + ".old", error);
  CreatePrivateFile(path_);
  // Invalid UTF-8 is replaced, where `dump` would otherwise throw.
  std::ofstream(path_, std::ios::app)
      << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace cellworks::platform
