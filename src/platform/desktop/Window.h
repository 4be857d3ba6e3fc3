#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "platform/desktop/DrawingChoice.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace cellworks {
class Renderer;
}

namespace cellworks::platform {

// The game's window on the running engine: the mouse is the finger, and Escape the back key.
class Window {
 public:
  // Throws `FatalError` when there is no display.
  Window(const std::string& title, Drawing drawing);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Sleeps until an event comes or `limit` has passed.
  void WaitForEvent(std::optional<TimeSpan> limit);
  // Hands the input that has arrived to the engine.
  void PollEvents();
  void Draw();

  bool IsMinimised() const { return minimised_; }
  // By the close button, SIGINT or SIGTERM.
  bool WasClosed() const { return closed_; }

 private:
  struct Video;

  void Handle(const SDL_Event& event);
  // Logs the count of frames shown so far, once a second, for measuring the frame rate.
  void CountPresent();
  Vec2 Size() const;
  Vec2 ToWorld(int x, int y) const;

  std::unique_ptr<Video> video_;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> target_;
  std::unique_ptr<Renderer> renderer_;
  uint64_t presented_ = 0;
  uint64_t lastCounted_ = 0;
  bool minimised_ = false;
  bool closed_ = false;
};

}  // namespace cellworks::platform
