#include <cmath>

#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace cellworks {

// A background layer that drifts one screen down and to the right, over and over, while it is shown.
class DriftingPattern : public Component {
 protected:
  void OnEnable() override {
    const Vec2 screen = Scene::Instance().ScreenSize();
    const Vec2 end{std::trunc(screen.x / 2), -std::trunc(screen.y / 2)};
    GetNode().sizeDelta = screen;
    GetNode().SetLocalPosition(-end);
    drift_ = MoveLocal(GetNode(), end, kLoopSeconds).SetEase(Ease::Linear).SetLoops(Tween::kForever);
  }

  void OnDisable() override { drift_.Kill(); }

 private:
  static constexpr float kLoopSeconds = 80;

  Tween drift_;
};

CELLWORKS_COMPONENT(DriftingPattern);

}  // namespace cellworks
