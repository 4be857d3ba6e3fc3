#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace cellworks::platform {

// How the window is drawn: by the game itself in memory, or by the graphics card.
enum class Drawing { Software, Accelerated };

// Asks a short-lived child process which OpenGL the display offers, so that this process never loads one it
// does not use. It must start before the process has threads.
class GraphicsProbe {
 public:
  GraphicsProbe();
  ~GraphicsProbe();
  GraphicsProbe(const GraphicsProbe&) = delete;
  GraphicsProbe& operator=(const GraphicsProbe&) = delete;

  // The OpenGL renderer's name, such as "llvmpipe (LLVM 15.0.6, 256 bits)"; empty when there is none.
  std::string RendererName();

 private:
  int child_ = -1;
  int answer_ = -1;
};

// `asked` is "software", "accelerated" or empty, which leaves it to `probe`, giving the name of the display's
// OpenGL; `by` says who asked. Logs the choice and its reason.
Drawing ChooseDrawing(std::string_view asked, std::string_view by, const std::function<std::string()>& probe);

}  // namespace cellworks::platform
