#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cellworks::platform {

class Clock;

struct AnalyticsParameter {
  std::string name;
  std::string value;
};

// Stands in for the analytics services: one line of JSON for each event, in a file that never leaves the
// machine. A full file becomes "<name>.old", replacing the one before it.
class AnalyticsLog {
 public:
  static constexpr uintmax_t kLargestFile = uintmax_t{512} << 10;

  AnalyticsLog(std::string path, const Clock& clock) : path_(std::move(path)), clock_(clock) {}

  void Record(std::string_view service, std::string_view event,
              const std::vector<AnalyticsParameter>& parameters = {}) const;
  // While held, events are dropped and the file is left as it is.
  void Hold(bool held) { held_ = held; }

 private:
  std::string path_;
  const Clock& clock_;
  bool held_ = false;
};

}  // namespace cellworks::platform
