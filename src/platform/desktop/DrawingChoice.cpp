/*
 * Decides whether the window is drawn in software or on the graphics card. `GraphicsProbe` forks a
 * child that opens a hidden OpenGL window and sends the renderer's name through a pipe;
 * `ChooseDrawing` asks for that name only when no valid choice was given. Every failure on the way
 * ends as an empty name, which means software.
 */
#include "platform/desktop/DrawingChoice.h"

#include <SDL.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <utility>

#include "engine/core/Log.h"

namespace cellworks::platform {
namespace {

// The limit for each wait, not for the whole answer.
constexpr int kPatienceMs = 3000;
constexpr int kGlRenderer = 0x1F01;

// In the child: opens a hidden OpenGL window and writes the name of what draws it.
[[noreturn]] void Probe(int answer) {
  std::string name;
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window && SDL_GL_CreateContext(window)) {
      using GetString = const unsigned char* (*)(unsigned);
      // Looked up at run time, so the program need not be linked with OpenGL.
      const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
      if (text) name = reinterpret_cast<const char*>(text);
    }
  }
  [[maybe_unused]] const ssize_t written = write(answer, name.data(), name.size());
  // `_exit` skips the exit handlers and buffered output that the child inherited from the parent.
  _exit(0);
}

// Emulators of OpenGL on the processor.
bool IsEmulated(std::string_view name) {
  return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos ||
         name.find("Software Rasterizer") != std::string_view::npos;
}

}  // namespace

GraphicsProbe::GraphicsProbe() {
  int ends[2];
  if (pipe(ends) != 0) return;
  child_ = fork();
  if (child_ == 0) {
    close(ends[0]);
    Probe(ends[1]);
  }
  // While the parent held this end open, its reads would never meet the end of the pipe.
  close(ends[1]);
  answer_ = ends[0];
  // Without a child nobody will answer, and -1 makes `RendererName` return at once.
  if (child_ < 0) close(std::exchange(answer_, -1));
}

GraphicsProbe::~GraphicsProbe() {
  if (answer_ >= 0) close(answer_);
  if (child_ > 0) {
    // A driver may hang the child, so it is killed before the wait, which also keeps it from
    // staying a zombie.
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
}

// Reads until the child closes the pipe by exiting. A child that stays silent too long ends the
// loop as well, with whatever has come so far.
std::string GraphicsProbe::RendererName() {
  std::string name;
  pollfd ready{answer_, POLLIN, 0};
  while (answer_ >= 0 && poll(&ready, 1, kPatienceMs) == 1) {
    char part[256];
    const ssize_t count = read(answer_, part, sizeof part);
    if (count <= 0) break;
    name.append(part, static_cast<size_t>(count));
  }
  return name;
}

Drawing ChooseDrawing(std::string_view asked, std::string_view by,
                      const std::function<std::string()>& probe) {
  if (asked == "software" || asked == "accelerated") {
    log::Info("Drawing {}, as {} asks", asked == "software" ? "in software" : "on the graphics card", by);
    return asked == "software" ? Drawing::Software : Drawing::Accelerated;
  }
  // An unknown word only brings a warning; the probe then decides as if nothing had been asked.
  if (!asked.empty()) log::Warn("{} asks for the renderer \"{}\", which there is not", by, asked);
  const std::string name = probe();
  if (name.empty()) {
    log::Info("Drawing in software: the display offers no OpenGL");
    return Drawing::Software;
  }
  if (IsEmulated(name)) {
    log::Info("Drawing in software: OpenGL here is {}, which runs on the processor", name);
    return Drawing::Software;
  }
  log::Info("Drawing on the graphics card: {}", name);
  return Drawing::Accelerated;
}

}  // namespace cellworks::platform
