#include "engine/core/Time.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/ScrollView.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"

namespace cellworks {
namespace {

// Mirrors its node with a room: the one of `targetRoomIdx`, or else the first of `targetRoomType`.
class CopyScaleComponent : public Component {
  void Bind(Fields& fields) override { CELLWORKS_BIND(fields, targetRoomIdx, targetRoomType); }

  void OnCreate() override {
    const InGameBase& scene = InGameBase::Instance();
    const auto room = targetRoomIdx > 0 ? scene.GetPrisonRoomByIdx(targetRoomIdx)
                                        : scene.GetPrisonRoomByType(targetRoomType);
    if (!room) return;
    originScaleX_ = GetNode().scale.x;
    room->RoomDir.Subscribe(this, [this](PrisonRoom::E_DIR dir) { ChangeDir(dir); });
  }

  void ChangeDir(PrisonRoom::E_DIR dir) { GetNode().scale.x = originScaleX_ * static_cast<float>(dir); }

  int targetRoomIdx = -1;
  Config::E_ROOMTYPE targetRoomType = Config::E_CREATE_ROOM;
  float originScaleX_ = 1;
};

// Lags behind the scroll view that it is in, which makes it seem far away.
class ScrollRectDepthComponent : public Component {
  void Bind(Fields& fields) override { CELLWORKS_BIND(fields, parallaxAmount); }

  void OnStart() override {
    const auto view = GetNode().GetInParents<ScrollView>();
    view->Scrolled.Connect(this, [this, view, start = GetNode().anchoredPosition](float position) {
      GetNode().anchoredPosition =
          start - Vec2{0, (1 - position) * parallaxAmount * view->Content().Size().y};
    });
  }

  float parallaxAmount = 0.05f;
};

// Moves `Object` through the points of `path` in `duration` seconds, over and over.
class Test : public Component {
  void Bind(Fields& fields) override {
    CELLWORKS_BIND(fields, path, duration);
    fields.Read("Object", mover);
    if (path.size() < 2 || duration <= 0) fields.Fail("a path needs two points and a duration");
  }

  void OnUpdate() override {
    const float along = Clamp01(deltaTime / duration) * static_cast<float>(path.size() - 1);
    const size_t leg = std::min(static_cast<size_t>(along), path.size() - 2);
    mover->SetLocalPosition(Lerp(path[leg], path[leg + 1], along - static_cast<float>(leg)));
    deltaTime = deltaTime < duration ? deltaTime + Time::Delta() : 0;
  }

  std::vector<Vec2> path;
  float duration = 1;
  Ref<Node> mover;
  float deltaTime = 0;
};

CELLWORKS_COMPONENT(CopyScaleComponent);
CELLWORKS_COMPONENT(ScrollRectDepthComponent);
CELLWORKS_COMPONENT(Test);

}  // namespace
}  // namespace cellworks
