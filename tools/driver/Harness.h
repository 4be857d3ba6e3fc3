#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/DriverError.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "platform/simulated/RecordingHost.h"
#include "platform/simulated/SimulatedClock.h"

namespace cellworks {

// Runs the real game without a display, on a fixed step and a simulated clock, and touches it only as a
// player can. Nodes are named as in "driver/Sight.h"; points are window pixels. What cannot be done throws
// `DriverError`. One game runs at a time.
class Harness {
 public:
  static constexpr int kFramesPerSecond = 30;
  static constexpr double kPatience = 30;

  // Read at each `Start`.
  struct Options {
    std::string dataDir;
    // By default the assets beside the program.
    std::string assets;
    std::string settings;
    uint64_t seed = 1;
    Vec2 size{540, 960};
  };

  Harness();
  ~Harness();

  // Launches the game; no frame has run yet. After `Quit` or `Kill` it starts again on the same data folder.
  void Start();
  // The orderly quit. The game also takes it by itself when it asks to exit.
  void Quit();
  // Ends the game without warning, as a crash would.
  void Kill();
  bool IsRunning() const { return session_ != nullptr; }

  void Step(int frames = 1);
  void Wait(double seconds);
  void Until(std::string_view node, double seconds = kPatience);
  void UntilGone(std::string_view node, double seconds = kPatience);
  // `what` names the condition in the error.
  void UntilTrue(const std::function<bool()>& condition, std::string_view what, double seconds = kPatience);

  void Tap(std::string_view node) { Hold(node, 0); }
  void Tap(Vec2 pixel) { Hold(pixel, 0); }
  void Hold(std::string_view node, double seconds);
  void Hold(Vec2 pixel, double seconds);
  void Drag(Vec2 from, Vec2 to);
  // Drags the scroll view that the node is in until a tap reaches it, and gives that point; none when it
  // cannot be brought within reach.
  std::optional<Vec2> Approach(const Ref<Node>& node);
  void Back();
  // Goes to the background, lets the clock move on, and returns.
  void Away(double seconds);
  void SetPaused(bool paused);

  bool Sees(std::string_view node) const;
  // Whether it is visible and not covered.
  bool Reaches(std::string_view node) const;
  // The first text on or below the node.
  std::string Text(std::string_view node) const;
  Vec2 CenterOf(std::string_view node) const;
  Rect ToPixels(const Rect& world) const;
  // The open screens, bottom first.
  std::vector<std::string> OpenScreens() const;
  bool IsOpen(std::string_view screen) const;
  void Shot(const std::string& file);

  Options options;
  // 4 January 2027, 12:00, unless it is set.
  platform::SimulatedClock clock;
  platform::RecordingHost host;
  // Every error that was logged.
  std::vector<std::string> errors;

 private:
  struct Session;

  Session& Running() const;
  Vec2 ToWorld(Vec2 pixel) const;
  void Settle();

  log::Listener listener_;
  std::unique_ptr<Session> session_;
};

}  // namespace cellworks
