/*
 * Formats a line once, prints it to stderr through spdlog and hands it to the registered
 * listeners, all from `Write` and under one lock.
 */
#include "engine/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <mutex>
#include <vector>

namespace cellworks::log {
namespace {

struct State {
  // Recursive, so a listener can itself write a line without deadlocking its thread.
  std::recursive_mutex mutex;
  spdlog::logger logger{"cellworks", std::make_shared<spdlog::sinks::stderr_sink_st>()};
  // Points into live `Listener` objects, which remove themselves on destruction.
  std::vector<const Listener::Callback*> listeners;
};

State& TheState() {
  // Built on first use. A static `Listener` reaches it in its constructor, so it is destroyed
  // after that listener.
  static State state;
  return state;
}

spdlog::level::level_enum ToSpdlog(Level level) {
  switch (level) {
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: break;
  }
  return spdlog::level::err;
}

}  // namespace

void Write(Level level, fmt::string_view format, fmt::format_args args) {
  const std::string line = fmt::vformat(format, args);
  State& state = TheState();
  const std::scoped_lock lock(state.mutex);
  state.logger.log(ToSpdlog(level), line);
  for (const auto* listener : state.listeners) (*listener)(level, line);
}

void SetPrintLevel(Level level) {
  TheState().logger.set_level(ToSpdlog(level));
}

Listener::Listener(Callback callback) : callback_(std::move(callback)) {
  const std::scoped_lock lock(TheState().mutex);
  TheState().listeners.push_back(&callback_);
}

Listener::~Listener() {
  const std::scoped_lock lock(TheState().mutex);
  std::erase(TheState().listeners, &callback_);
}

}  // namespace cellworks::log
