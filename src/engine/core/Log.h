#pragma once

#include <fmt/core.h>

#include <functional>
#include <stdexcept>
#include <string_view>

namespace cellworks {

// Something the game cannot go on without, such as a bad asset. It ends the program with its message.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace log {

enum class Level { Info, Warn, Error };

void Write(Level level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, format, fmt::make_format_args(args...));
}

// Unusual, but a player can bring it about.
template <class... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warn, format, fmt::make_format_args(args...));
}

// A defect of the game or its content. It fails the driver and the journeys.
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, format, fmt::make_format_args(args...));
}

// Lines below `level` are not printed; listeners still get them.
void SetPrintLevel(Level level);

// Receives every line for as long as it lives.
class Listener {
 public:
  using Callback = std::function<void(Level, std::string_view)>;

  explicit Listener(Callback callback);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

 private:
  Callback callback_;
};

}  // namespace log
}  // namespace cellworks
