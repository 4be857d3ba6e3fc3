/*
 * Opens the SDL window, turns its events into engine input and presents the frames. `PollEvents`
 * empties the queue, then refreshes the minimised state and fits the scene to the window's present
 * size. Mouse positions pass through the inverse of the letterbox transform, so the engine sees
 * only world coordinates. In accelerated drawing the `Renderer` works on an SDL renderer that
 * `Draw` must present; in software it is given the window itself.
 */
#include "platform/desktop/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Saturate.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "platform/Letterbox.h"

namespace cellworks::platform {
namespace {

constexpr float kAspect = Scene::kWidth / Scene::kMinHeight;
constexpr int kSmallestHeight = 320;
// The usable bounds of a display make no allowance for the title bar.
constexpr float kTitleBarHeight = 56;

template <class T>
T* Require(T* made) {
  if (!made) throw FatalError(fmt::format("The window cannot be opened: {}", SDL_GetError()));
  return made;
}

SDL_Window* OpenAsLargeAsFits(const std::string& title) {
  // These bounds stay in use if SDL cannot tell the display's.
  SDL_Rect usable{0, 0, 540, 960};
  SDL_GetDisplayUsableBounds(0, &usable);
  // The smaller of two limits: the height that is free, and the height at which the width just
  // fits.
  const float height =
      std::min(static_cast<float>(usable.h) - kTitleBarHeight, static_cast<float>(usable.w) / kAspect);
  return Require(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  Saturate32(height * kAspect), Saturate32(height),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
}

}  // namespace

// Keeps SDL's video subsystem running. As the window's first member it is made before everything
// that needs it and destroyed after it.
struct Window::Video {
  Video() {
    // The click that brings the window to the front then also reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      throw FatalError(fmt::format("There is no display: {}", SDL_GetError()));
    }
    // SDL falls back on drivers that show nothing; those count only when they were asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
      // The destructor does not run for a constructor that throws, so the subsystem is shut down
      // by hand.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw FatalError("There is no display to open the window on");
    }
  }
  ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

Window::Window(const std::string& title, Drawing drawing)
    : video_(std::make_unique<Video>()),
      window_(OpenAsLargeAsFits(title), SDL_DestroyWindow),
      target_(nullptr, SDL_DestroyRenderer) {
  if (drawing == Drawing::Accelerated) {
    target_.reset(Require(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC)));
    renderer_ = std::make_unique<Renderer>(target_.get());
  } else {
    renderer_ = std::make_unique<Renderer>(window_.get());
  }
  SDL_SetWindowMinimumSize(window_.get(), Saturate32(kSmallestHeight * kAspect), kSmallestHeight);
  SDL_StopTextInput();
  Scene::Instance().FitTo(Size());
}

// Defined here because `Video` is complete only in this file, as its `unique_ptr` needs.
Window::~Window() = default;

void Window::WaitForEvent(std::optional<TimeSpan> limit) {
  // The null event leaves what arrived in the queue for `PollEvents`. Rounding up keeps a wait of
  // 0.4 ms from becoming 0, which would return at once and spin; -1 waits without limit.
  SDL_WaitEventTimeout(nullptr, limit ? Saturate32(std::ceil(limit->TotalSeconds() * 1000)) : -1);
}

void Window::PollEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
  minimised_ = (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  // Done at every poll, so a resize needs no case in `Handle`.
  Scene::Instance().FitTo(Size());
}

void Window::Handle(const SDL_Event& event) {
  Input& input = Input::Instance();
  switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_MOUSEMOTION: input.Move(ToWorld(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) input.Press(ToWorld(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) input.Release(ToWorld(event.button.x, event.button.y));
      break;
    case SDL_MOUSEWHEEL:
      input.Wheel(ToWorld(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
      break;
    case SDL_WINDOWEVENT:
      // The system has lost some of the window's content, so drawing only what changed would leave
      // holes.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) renderer_->DrawAllNext();
      break;
    // Taken on release, since a held key repeats its key-down event.
    case SDL_KEYUP:
      if (event.key.keysym.sym == SDLK_ESCAPE) input.Back();
      break;
    default: break;
  }
}

void Window::Draw() {
  renderer_->Draw();
  if (target_) SDL_RenderPresent(target_.get());
  CountPresent();
}

void Window::CountPresent() {
  ++presented_;
  const Uint64 now = SDL_GetTicks64();
  // Checked only when a frame is presented, so lines may be further apart than a second. The count
  // is a running total: 600 and then 660 means 60 frames between the two lines.
  if (now - lastCounted_ < 1000) return;
  lastCounted_ = now;
  log::Info("{} frames presented", presented_);
}

Vec2 Window::Size() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 Window::ToWorld(int x, int y) const {
  // Events and `Size` share the same window units, which on a high-density display are not pixels.
  // In a 540 by 960 window the point (270, 480) becomes the world's origin, and points in the bars
  // land outside the screen.
  return WorldToWindow(Size()).Inverse().Apply({static_cast<float>(x), static_cast<float>(y)});
}

}  // namespace cellworks::platform
