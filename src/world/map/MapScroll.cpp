/*
 * Moves and scales the content of the stage's scroll view, either in a short scroll to an object
 * or in a zoom that follows one. The public scroll methods look their target up in the scene and
 * end in ScrollTo. ZoomInFocus sets the target and the follow flag, after which OnLateUpdate
 * recentres the content until ZoomOut or ClearRoomUI drops the flag.
 */
#include "world/map/MapScroll.h"

#include "app/GameRoot.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/ScrollView.h"
#include "events/roulette/Event_Roulette.h"
#include "world/InGameBase.h"
#include "world/map/InGameBg.h"
#include "world/rooms/PrisonRoom.h"
#include "world/rooms/RoomUI.h"

namespace cellworks {

CELLWORKS_COMPONENT(MapScroll);

void MapScroll::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, scroll, layers, roomContainer, objContainer, slotBackContainer, slotFrontContainer,
                 roomUIContainer, IngameBG, roomUIPref, tail);
}

void MapScroll::ResizeScroll(float height) const {
  scroll->Content().SetSize({GetNode().Size().x, height * layers->scale.y + tail});
}
void MapScroll::RepositionScroll(float posY) const {
  scroll->SetNormalizedPosition(posY);
}
void MapScroll::SetBG() const {
  IngameBG->SetStage();
}

void MapScroll::CreateRoomUI(int count) {
  for (int i = 0; i < count; ++i) {
    for (Ref<RoomUI>& panel : roomUIs_.emplace_back()) {
      panel = roomUIPref.Instantiate<RoomUI>(*roomUIContainer, Template::Start::Inactive);
    }
  }
}

Ref<RoomUI> MapScroll::GetRoomUI(int order, int dir) const {
  return order >= 0 && order < std::ssize(roomUIs_) ? roomUIs_[order][dir > 0 ? 0 : 1] : nullptr;
}

void MapScroll::ClearRoomUI() {
  roomUIs_.clear();
  for (const Ref<Node>& layer : {roomUIContainer, slotBackContainer, slotFrontContainer}) {
    layer->DestroyChildren();
  }

  bFollowCamera = false;
  // Stopped before the scale and position are put back, or a running tween would overwrite them.
  for (const Tween& tween : {scrolling_, glide_, zoom_}) tween.Kill();
  scroll->Content().SetScale(1);
  scroll->Content().anchoredPosition.x = 0;
}

void MapScroll::ScrollTo(const Ref<Node>& target) {
  if (!target) return;
  Node& content = scroll->Content();
  // The further the target lies below the content's own position, the larger the offset: content
  // at y 10 and target at 4 give 6.
  const float below = content.WorldPosition().y - target->WorldPosition().y;
  scroll->StopMovement();
  scrolling_.Kill();
  scrolling_ = MoveAnchored(content, {0, below}, 0.5f);
}

void MapScroll::ScrollToRoom(int roomIdx) {
  if (const auto room = InGameBase::Instance().GetPrisonRoomByIdx(roomIdx)) ScrollTo(&room->GetNode());
}

void MapScroll::ScrollToRoulette() {
  const InGameBase& scene = InGameBase::Instance();
  if (!GameRoot::isEventMode) return ScrollTo(scene.GetIngameRoulette());
  if (const auto roulette = scene.GetRoulette()) ScrollTo(&roulette->GetNode());
}

void MapScroll::ScrollToStakeOutJailer(int idx) {
  const auto seats = InGameBase::Instance().GetStakeOutTrans();
  if (idx >= 0 && idx < std::ssize(seats)) ScrollTo(seats[idx]);
}

bool MapScroll::CheckOutViewInScroll(int roomIdx) {
  const auto room = InGameBase::Instance().GetPrisonRoomByIdx(roomIdx);
  // For an upright room this means all four, since a rectangle has 0, 1, 2 or 4 corners inside
  // another.
  return room && CountCornersVisibleFrom(room->GetNode()) > 2;
}

int MapScroll::CountCornersVisibleFrom(const Node& node) {
  const auto [min, max] = node.LocalRect();
  int visible = 0;
  for (const Vec2 corner : {min, max, Vec2{min.x, max.y}, Vec2{max.x, min.y}}) {
    if (Scene::ScreenRect().Contains(node.ToWorld(corner))) ++visible;
  }
  return visible;
}

Vec2 MapScroll::GetCenteredContentPosition(const Node& child) const {
  const Rect window = scroll->GetNode().WorldBounds();
  const Rect content = scroll->Content().WorldBounds();
  // The shift that would centre the child, then limited so that no gap opens above or below the
  // content. With the window's top at 10, the content's top at 8 and a shift of 1, the top would
  // end at 9, so the shift becomes 2. Sideways there is no limit.
  Vec2 shift = window.Center() - child.WorldPosition();
  if (window.max.y > content.max.y + shift.y) {
    shift.y = window.max.y - content.max.y;
  } else if (window.min.y < content.min.y + shift.y) {
    shift.y = window.min.y - content.min.y;
  }
  return scroll->Content().WorldPosition() + shift;
}

void MapScroll::ZoomInFocus(const Ref<Node>& target, bool Immediately) {
  if (!target) return;
  followObject = target;
  // The first call only starts the zoom, as OnLateUpdate does the centring. Later calls change the
  // target and glide to it, or with Immediately leave the jump to OnLateUpdate.
  if (!std::exchange(bFollowCamera, true)) {
    const Vec2 screen = Scene::ScreenSize();
    // Wider screens zoom in more: 1080 by 1920 gives 0.5625 + 1.15 = 1.7125.
    ZoomTo(screen.x / screen.y + 1.6f - 0.45f);
  } else if (!Immediately) {
    glide_.Kill();
    glide_ = MoveWorld(scroll->Content(), GetCenteredContentPosition(*target), 1);
  }
}

void MapScroll::ZoomOut() {
  // If the flag stayed set, OnLateUpdate would pull the content back once the glide ends.
  bFollowCamera = false;
  glide_.Kill();
  // The map shrinks towards its top, so it has to move as well for the same floor to stay in view.
  Node& content = scroll->Content();
  // At scale 1.5, an offset of 300 becomes 200.
  glide_ = MoveAnchored(content, {0, content.anchoredPosition.y / content.scale.y}, 1);
  ZoomTo(1);
}

void MapScroll::ZoomTo(float scale) {
  zoom_.Kill();
  zoom_ = ScaleTo(scroll->Content(), {scale, scale}, 1);
}

void MapScroll::OnLateUpdate() {
  // A delivered item waits in its pool, far from where it was last seen.
  if (bFollowCamera && !glide_.IsActive() && followObject && followObject->IsActiveInHierarchy()) {
    // Worked out anew each time, because a running zoom changes the bounds that limit the shift.
    scroll->Content().SetWorldPosition(GetCenteredContentPosition(*followObject));
  }
}

}  // namespace cellworks
