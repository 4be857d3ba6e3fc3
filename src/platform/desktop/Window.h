#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"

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
  explicit Window(const std::string& title);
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
  Vec2 Size() const;
  Vec2 ToWorld(int x, int y) const;

  std::unique_ptr<Video> video_;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> target_;
  std::unique_ptr<Renderer> renderer_;
  bool minimised_ = false;
  bool closed_ = false;
};

}  // namespace cellworks::platform
