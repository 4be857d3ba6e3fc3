/*
 * Starts the desktop game from its command line and drives it until the window closes or the host
 * asks for an exit. Main settles the options, log level and random seed before it builds Desktop,
 * whose members come up in the order of their declaration. Each turn of the loop plays a frame or
 * waits, then polls events, measures the time gone by and updates the pause state.
 */
#include <CLI/CLI.hpp>
#include <chrono>
#include <random>
#include <thread>

#include "app/Game.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "platform/Device.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/Heap.h"
#include "platform/desktop/SystemClock.h"
#include "platform/desktop/Window.h"

namespace cellworks {
namespace {

// A longer gap between two frames means that the machine slept.
constexpr TimeSpan kLongestGap{60 * kTicksPerSecond};
constexpr int kFramesBetweenTrims = 60;

struct Options {
  std::string dataDir;
  std::string assets;
  std::string settings;
  std::string renderer;
  bool verbose = false;
};

// The game in a window, frame by frame.
class Desktop {
 public:
  // ChooseDrawing runs while the members are still being built, and reads `probe_` and `device_`,
  // so both have to stay declared before `window_`. The probe is made only when no renderer was
  // named, and is released once the choice is made.
  explicit Desktop(const Options& options)
      : probe_(options.renderer.empty() ? std::make_unique<platform::GraphicsProbe>() : nullptr),
        device_(clock_, host_, options.dataDir, options.settings),
        engine_(options.assets),
        window_("Cellworks", ChooseDrawing(options)) {
    probe_.reset();
    Audio::Instance().OpenDevice();
  }

  void Run() {
    while (!window_.WasClosed() && !host_.ExitRequested()) {
      if (paused_) {
        window_.WaitForEvent(host_.ShowDueNotifications());
      } else {
        PlayFrame();
      }
      window_.PollEvents();
      // After a gap of, say, 90 seconds the game is paused here and the next frame gets 0 seconds,
      // so it does not jump ahead. The call below resumes it in the same turn unless the window is
      // minimised.
      if (clock_.SinceTick() > kLongestGap) SetPaused(true);
      frameSeconds_ = paused_ ? 0 : static_cast<float>(clock_.SinceTick().TotalSeconds());
      clock_.Tick();
      SetPaused(window_.IsMinimised());
    }
    game_.Quit();
  }

 private:
  platform::Drawing ChooseDrawing(const Options& options) const {
    if (!options.renderer.empty()) return platform::ChooseDrawing(options.renderer, "--renderer", {});
    return platform::ChooseDrawing(device_.settings.renderer, "the setting",
                                   [this] { return probe_->RendererName(); });
  }

  void PlayFrame() {
    engine_.Step(frameSeconds_);
    window_.Draw();
    if (++framesPlayed_ % kFramesBetweenTrims == 0) platform::GiveFreePagesBack();
    // Wakes a little early, so that a display of the same rate sets the pace by its own refresh.
    const double rest = 0.98 / host_.targetFrameRate - clock_.SinceTick().TotalSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(rest));
  }

  void SetPaused(bool paused) {
    // Only a real change reaches the audio and the game, so the loop can call this on each turn.
    if (std::exchange(paused_, paused) == paused) return;
    Audio::Instance().SetPaused(paused);
    game_.SetPaused(paused);
  }

  // Before anything starts a thread.
  std::unique_ptr<platform::GraphicsProbe> probe_;
  platform::SystemClock clock_;
  platform::DesktopHost host_{clock_};
  platform::Device device_;
  Engine engine_;
  platform::Window window_;
  Game game_;
  float frameSeconds_ = 0;
  bool paused_ = false;
  int framesPlayed_ = 0;
};

}  // namespace
}  // namespace cellworks

int main(int argc, char** argv) try {
  using namespace cellworks;
  platform::KeepHeapSmall();

  Options options;
  CLI::App app("Cellworks: cats, timber and a bus full of money.");
  app.add_option("--data-dir", options.dataDir, "The folder of the save and the settings");
  app.add_option("--assets", options.assets, "The folder of the baked assets");
  app.add_option("--settings", options.settings, "A settings file to use in place of the data folder's");
  app.add_option("--renderer", options.renderer,
                 "How to draw; by default in software where OpenGL is emulated")
      ->check(CLI::IsMember({"software", "accelerated"}));
  app.add_flag("--verbose", options.verbose, "Prints the informational lines of the log as well");
  app.set_version_flag("--version", platform::Device::Version());
  CLI11_PARSE(app, argc, argv);

  // The defaults are worked out only when needed: DefaultPath throws without a home folder, which
  // must not stop a run that names its own.
  if (options.dataDir.empty()) options.dataDir = platform::DataFolder::DefaultPath();
  if (options.assets.empty()) options.assets = platform::DefaultAssetFolder();
  log::SetPrintLevel(options.verbose ? log::Level::Info : log::Level::Warn);
  Random::Seed(std::random_device{}());
  Desktop(options).Run();
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "cellworks: {}\n", error.what());
  return 1;
}
