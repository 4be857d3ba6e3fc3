/*
 * Plays the game by stepping the engine at a fixed rate while a simulated clock moves along. Start
 * builds a Session, which owns what lives for one run; options, clock, host and errors belong to
 * the harness and last across runs. Waits and inputs all pass time through Step, which ends the
 * session itself when the game asks to exit. Code that goes on after a Step must therefore ask
 * IsRunning before it touches the game again.
 */
#include "driver/Harness.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/Game.h"
#include "driver/Camera.h"
#include "driver/Sight.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Saturate.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollView.h"
#include "platform/Device.h"
#include "platform/Letterbox.h"

namespace cellworks {
namespace {

// After an input, so that a screen which it asks for has loaded.
constexpr int kSettleFrames = 3;
constexpr int kDragFrames = 10;
// Far longer than any guard against a double tap.
constexpr double kGuardPatience = 1;
// In design units.
constexpr float kShortestDrag = 40;
constexpr float kLongestDrag = 600;

// Rounds to the nearest frame: 0.5 s is 15 frames, and 0.01 s is none.
int FramesIn(double seconds) {
  return Saturate32(std::round(seconds * Harness::kFramesPerSecond));
}

// Computed from the count, so that thirty frames are exactly a second.
TimeSpan TimeAtFrame(int64_t frame) {
  return {frame * kTicksPerSecond / Harness::kFramesPerSecond};
}

}  // namespace

// The members are destroyed from the last to the first, so the game goes before the camera, the
// engine and the device. The game is optional only so that the constructor's body can make it
// after the scene has been fitted to the window.
struct Harness::Session {
  explicit Session(Harness& harness)
      : device(harness.clock, harness.host, harness.options.dataDir, harness.options.settings),
        engine(harness.options.assets.empty() ? platform::DefaultAssetFolder() : harness.options.assets) {
    Scene::Instance().FitTo(harness.options.size);
    game.emplace();
  }

  platform::Device device;
  Engine engine;
  std::optional<Camera> camera;
  std::optional<Game> game;
  int64_t frame = 0;
};

// The listener writes into errors, which is declared before it and so outlives it. The session is
// declared last and goes first, while the listener is still there to hear it.
Harness::Harness()
    : clock(DateTime::FromCivil({2027, 1, 4, 12}).value()),
      listener_([this](log::Level level, std::string_view line) {
        if (level == log::Level::Error) errors.emplace_back(line);
      }) {}

Harness::~Harness() = default;

void Harness::Start() {
  if (session_) throw DriverError("the game is already running");
  // The seed, the clock and the host are made ready first, because building the session already
  // constructs the game.
  Random::Seed(options.seed);
  clock.BeginRun();
  host.BeginRun();
  session_ = std::make_unique<Session>(*this);
}

void Harness::Quit() {
  if (session_) session_->game->Quit();
  Kill();
}

void Harness::Kill() {
  session_.reset();
}

Harness::Session& Harness::Running() const {
  if (!session_) throw DriverError("the game is not running");
  return *session_;
}

void Harness::Step(int frames) {
  Session& session = Running();
  for (int i = 0; i < frames; ++i) {
    session.device.http.Drain();
    // Takes the difference of two computed times, so that rounding does not add up. If a second
    // had 100 ticks, the first three frames would last 3, 3 and 4.
    clock.Advance(TimeAtFrame(session.frame + 1) - TimeAtFrame(session.frame));
    ++session.frame;
    session.engine.Step(1.0f / kFramesPerSecond);
    // Quit destroys the session that the reference above points to, so the loop has to end here.
    if (host.ExitRequested()) return Quit();
  }
}

void Harness::Settle() {
  if (IsRunning()) Step(kSettleFrames);
}

void Harness::Wait(double seconds) {
  Step(FramesIn(seconds));
}

void Harness::UntilTrue(const std::function<bool()>& condition, std::string_view what, double seconds) {
  // The condition is tested before each step and once after the last: one second allows 30 steps
  // and 31 tests. A condition that already holds costs no frame.
  for (int left = FramesIn(seconds); !condition(); --left) {
    if (left <= 0) throw DriverError(fmt::format("waited {} s in vain for {}", seconds, what));
    Step();
  }
}

void Harness::Until(std::string_view node, double seconds) {
  UntilTrue([&] { return Sees(node); }, node, seconds);
}

void Harness::UntilGone(std::string_view node, double seconds) {
  // Sees is false without a session, so a game that exits meanwhile also counts as the node being
  // gone.
  UntilTrue([&] { return !Sees(node); }, fmt::format("{} to go", node), seconds);
}

void Harness::Hold(std::string_view node, double seconds) {
  Running();
  // As a player would, lets what has just been shown, uncovered or moved there come to take presses: in the
  // middle if it does so soon, for an edge may still be sliding past another control.
  const auto guarded = [&](bool anywhere) {
    const auto seen = sight::Find(node);
    return seen && (anywhere || !sight::TapPoint(*seen)) && Input::IsGuarded(seen->bounds.Center());
  };
  // Two waits of up to 30 frames each. The first holds out for the middle even if another point
  // could be tapped already, and gives up quietly. The second goes on only while no point can be
  // tapped, and throws when its time is over.
  for (int left = FramesIn(kGuardPatience); left > 0 && IsRunning() && guarded(true); --left) Step();
  UntilTrue([&] { return !guarded(false); }, fmt::format("{} to take a press", node), kGuardPatience);
  const sight::Seen seen = sight::Require(node);
  const auto point = sight::TapPoint(seen);
  const Vec2 center = seen.bounds.Center();
  // There is a node to name here: the wait above has ruled out a guarded middle, so the middle was
  // refused because something else was hit there.
  if (!point) throw DriverError(fmt::format("{} is covered by {}", node, Input::HitTest(center)->Path()));
  // A point passes through ToPixels as a rect without size, whose min is the point itself.
  Hold(ToPixels({*point, *point}).min, seconds);
}

void Harness::Hold(Vec2 pixel, double seconds) {
  const Vec2 point = ToWorld(pixel);
  Input::Instance().Press(point);
  // Even a tap, held for 0 s, spans one frame between press and release.
  Step(std::max(1, FramesIn(seconds)));
  if (IsRunning()) Input::Instance().Release(point);
  Settle();
}

void Harness::Drag(Vec2 from, Vec2 to) {
  // Both ends are converted before the press, so a point outside the window throws while no finger
  // is down.
  const Vec2 start = ToWorld(from);
  const Vec2 end = ToWorld(to);
  Input::Instance().Press(start);
  Step();
  for (int frame = 1; frame <= kDragFrames && IsRunning(); ++frame) {
    // Goes from a tenth of the way to all of it, so the last move lands on the end.
    Input::Instance().Move(Lerp(start, end, static_cast<float>(frame) / kDragFrames));
    Step();
  }
  if (IsRunning()) Input::Instance().Release(end);
  Settle();
}

// Each round waits out a guard, returns the node's tap point if it has one, and otherwise drags
// the scroll view to bring the node towards its middle. Frames run in between, so the node may
// vanish and is tested again after them.
std::optional<Vec2> Harness::Approach(const Ref<Node>& node) {
  constexpr int kMostDrags = 12;
  for (int drags = 0; IsRunning() && node && node->IsActiveInHierarchy(); ++drags) {
    // What a drag has just moved there takes no press for a moment, and is not covered.
    for (int left = FramesIn(kGuardPatience); left > 0 && IsRunning(); --left) {
      const auto seen = node ? sight::Look(*node) : std::nullopt;
      if (!seen || !Input::IsGuarded(seen->bounds.Center())) break;
      Step();
    }
    if (!node) break;
    const auto seen = sight::Look(*node);
    if (const auto point = seen ? sight::TapPoint(*seen) : std::nullopt) {
      return ToPixels({*point, *point}).min;
    }
    const Ref<ScrollView> view = node->GetInParents<ScrollView>();
    // Tested after the tap point, so the result of the twelfth drag is still looked at.
    if (!view || drags == kMostDrags) break;

    const Rect window = view->GetNode().WorldBounds().Intersection(Scene::ScreenRect());
    const Ref<Node> grip = Input::HitTest(window.Center());
    const Vec2 axis = view->TakesDrag({1, 0}) ? Vec2{1, 0} : Vec2{0, 1};
    // Only the distance along the scroll axis counts. A node 900 units from the middle gets a drag
    // of 600; one 30 units away gets none, as that is under the shortest drag.
    const Vec2 way = MoveTowards({}, (window.Center() - node->WorldBounds().Center()) * axis, kLongestDrag);
    // Gives up as well when the middle of the view is covered by something outside it, for the
    // press would land on that instead.
    if (!grip || !grip->IsWithin(view->GetNode()) || way.Length() < kShortestDrag) break;

    // The finger rests before it lifts, so that the content does not coast.
    Input::Instance().Press(window.Center());
    Input::Instance().Move(window.Center() + way);
    Step(kDragFrames);
    if (IsRunning()) Input::Instance().Release(window.Center() + way);
    Settle();
  }
  return std::nullopt;
}

void Harness::Back() {
  Running();
  // As a player would, lets what the key would close come into sight first.
  for (int left = FramesIn(kGuardPatience); left > 0 && IsRunning() && session_->game->IsBackEarly();
       --left) {
    Step();
  }
  Input::Instance().Back();
  Settle();
}

void Harness::Away(double seconds) {
  // Pausing comes first, so a game that is not running throws before the clock moves. The time
  // away passes in one jump, with no frame in between.
  SetPaused(true);
  clock.Advance(TimeSpan::FromSeconds(seconds));
  SetPaused(false);
  Settle();
}

void Harness::SetPaused(bool paused) {
  Running().game->SetPaused(paused);
}

bool Harness::Sees(std::string_view node) const {
  return session_ && sight::Find(node);
}

bool Harness::Reaches(std::string_view node) const {
  const auto seen = session_ ? sight::Find(node) : std::nullopt;
  return seen && sight::TapPoint(*seen);
}

std::string Harness::Text(std::string_view node) const {
  Running();
  std::string text;
  sight::Require(node).node->Visit([&](const Node& part) {
    // Keeps the first text that is not empty and passes over inactive parts.
    if (text.empty() && part.IsActiveInHierarchy()) text = sight::TextOf(part);
  });
  return text;
}

Vec2 Harness::CenterOf(std::string_view node) const {
  Running();
  return ToPixels(sight::Require(node).bounds).Center();
}

Rect Harness::ToPixels(const Rect& world) const {
  return platform::WorldToWindow(options.size).Bounds(world);
}

Vec2 Harness::ToWorld(Vec2 pixel) const {
  Running();
  if (!Rect{{}, options.size}.Contains(pixel)) {
    throw DriverError(fmt::format("{} {} is outside the window", pixel.x, pixel.y));
  }
  return platform::WorldToWindow(options.size).Inverse().Apply(pixel);
}

std::vector<std::string> Harness::OpenScreens() const {
  return session_ ? session_->game->OpenScreens() : std::vector<std::string>();
}

bool Harness::IsOpen(std::string_view screen) const {
  return std::ranges::count(OpenScreens(), screen) > 0;
}

void Harness::Shot(const std::string& file) {
  Session& session = Running();
  // Made at the first shot and kept for the session, so runs that take no pictures need no
  // surface.
  if (!session.camera) session.camera.emplace(options.size);
  session.camera->Shoot(file);
}

}  // namespace cellworks
