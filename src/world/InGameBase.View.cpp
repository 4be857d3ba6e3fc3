// Moving the view, clearing the screen for a presentation, and the balloon and toasts over the map.

#include "world/InGameBase.h"
#include "app/GameRoot.h"
#include "app/ObjectPool.h"
#include "app/ui/UISystem.h"
#include "app/widgets/ToastMessageSmallPopup.h"
#include "engine/scene/Scene.h"
#include "progress/hud/HUD.h"
#include "progress/hud/HUDBottom.h"
#include "progress/hud/HUDLeft.h"
#include "progress/hud/HUDQuest.h"
#include "world/effects/RoomMultiple.h"
#include "world/map/MapScroll.h"
#include "world/rooms/PrisonRoom.h"
#include "world/rooms/PrisonSlot.h"

namespace cellworks {
namespace {

// Turns a missing component into a null node, so callers can pass on a lookup that found nothing.
Ref<Node> NodeOf(const Ref<Component>& component) {
  return component ? &component->GetNode() : nullptr;
}

}  // namespace

// Needs the map: mapScroll is set when its template has loaded, and the calls that move the view
// use it unchecked.
void InGameBase::GotoRoom(int roomIdx) const {
  mapScroll->ScrollToRoom(roomIdx);
}

void InGameBase::GotoRoulette() const {
  mapScroll->ScrollToRoulette();
}

void InGameBase::GotoStakeOutJailer(int index) const {
  mapScroll->ScrollToStakeOutJailer(index);
}

bool InGameBase::CheckInViewRoom(int roomIdx) const {
  return MapScroll::CheckOutViewInScroll(roomIdx);
}

// A slotIdx of -1 zooms in on the room itself, and other values on that slot.
void InGameBase::FocusZoomInByRoomIdx(int roomIdx, int slotIdx) const {
  FocusZoomIn(slotIdx == -1 ? NodeOf(GetPrisonRoomByIdx(roomIdx)) : NodeOf(GetSlot(roomIdx, slotIdx)), false);
}

void InGameBase::FocusZoomIn(const Ref<Node>& target, bool Immediately) const {
  mapScroll->ZoomInFocus(target, Immediately);
}

void InGameBase::FocusZoomOut() const {
  mapScroll->ZoomOut();
}

// The value goes straight to CheatUI. SetPresenting passes false while it presents and true
// afterwards, and exceptRoom is left as it is both times.
void InGameBase::AllUIHide(bool value, int exceptRoom) const {
  for (const auto& room : roomList) {
    if (room->RoomIndex != exceptRoom) room->CheatUI(value);
  }
}

void InGameBase::TutorialUIVisible(bool value) const {
  for (const auto& room : roomList) room->TutorialCheatUI(value);
}

// Slides the four HUD pages off the screen, or back to their recorded places.
void InGameBase::ScrollUIHide(bool disappear) {
  const std::array pages{NodeOf(Screens().GetUI<HUD>()), NodeOf(Screens().GetUI<HUDQuest>()),
                         NodeOf(Screens().GetUI<HUDBottom>()), NodeOf(Screens().GetUI<HUDLeft>())};
  // Anchored positions, which stay right when the window changes its shape.
  std::array<Vec2, 4> origins;
  for (size_t i = 0; i < pages.size(); ++i) origins[i] = pages[i]->anchoredPosition;
  // Recorded on the first call and kept. Taking the positions again while a page is moving would
  // make a displaced spot its home, and repeated hiding would push it further away.
  if (!hudOrigins_) hudOrigins_ = origins;

  // Both top pages move by the same distance, so they keep their spacing. With heights of 100 and
  // 50 they rise by 300, the bottom bar sinks by twice its own height, and the left page rises by
  // half the screen.
  const float up = 2 * (pages[0]->Size().y + pages[1]->Size().y);
  const std::array away{up, up, -2 * pages[2]->Size().y, Scene::ScreenSize().y / 2};
  for (size_t i = 0; i < pages.size(); ++i) {
    // Ends a slide still under way, so that two tweens do not pull the same page in different
    // directions.
    Tweens::KillOwnedBy(pages[i]);
    MoveAnchored(pages[i], (*hudOrigins_)[i] + Vec2{0, disappear ? away[i] : 0}, 0.5f)
        .SetEase(Ease::InOutBack);
  }
}

// Locks the screen and clears it for a presentation. A call with true needs a later one with false
// and the same exceptRoom, or the lock and the hidden pages stay.
void InGameBase::SetPresenting(bool presenting, int exceptRoom) {
  Screens().LockScreen(presenting);
  ScrollUIHide(presenting);
  AllUIHide(!presenting, exceptRoom);
}

// Both templates load on this object rather than on build_, so a TearDown does not drop them.
// Until they arrive the pool and the balloon are null, which the functions below check.
void InGameBase::LoadEffects() {
  LoadTemplate(this, "UI/Popup/SmallToast", [this](Template toast) {
    smallToastPool = std::make_unique<ObjectPool>();
    smallToastPool->Init(toast, Screens().UIRootT(), Screens().cacheMode ? 5 : 3);
  });
  LoadTemplate(this, "UI/Component/RoomMultiple", [this](Template balloon) {
    roomBalloon = balloon.Instantiate<RoomMultiple>(Screens().UIRootT(), Template::Start::Inactive);
  });
}

// Hangs the balloon on the target and returns the action that ends it. That action puts the
// balloon away before running onEnd, so onEnd may raise it again at once.
Action InGameBase::RaiseBalloon(Node& target, Action onEnd) {
  roomBalloon->GetNode().SetParent(target);
  roomBalloon->GetNode().SetLocalPosition({});
  roomBalloon->SetActive(true);
  return [this, onEnd = std::move(onEnd)] {
    PutBalloonAway();
    Run(onEnd);
  };
}

void InGameBase::PutBalloonAway() {
  if (!roomBalloon) return;
  roomBalloon->SetActive(false);
  // Back under the UI root, so that the balloon does not go with the room it hung on. TearDown
  // relies on this and calls it before retiring the rooms.
  roomBalloon->GetNode().SetParent(Screens().UIRootT());
}

void InGameBase::ShowEffectUpBalloon(Node& target, const std::string& title,
                                     std::vector<Config::buffInfo> buffs, std::vector<BalloonStep> steps,
                                     Action onEnd, const std::string& firstText) {
  // onEnd runs even without a balloon, so whatever the caller chained to it still goes on.
  if (!roomBalloon) return Run(onEnd);
  // RaiseBalloon is an argument, so the balloon is already placed and active when Show begins.
  roomBalloon->Show(title, std::move(buffs), std::move(steps), firstText,
                    RaiseBalloon(target, std::move(onEnd)));
}

void InGameBase::ShowEffectUpBalloon(Node& target, int rewardType, int rewardIdx, const BigInt& rewardValue,
                                     const BalloonStep& step, Action onEnd) {
  if (!roomBalloon) return Run(onEnd);
  roomBalloon->Show(rewardType, rewardIdx, rewardValue, step, RaiseBalloon(target, std::move(onEnd)));
}

ToastMessageSmallPopup& InGameBase::CreateSmallToast(Node& parent) {
  Node& toast = smallToastPool->getPooledObject();
  toast.SetParent(parent);
  toast.SetLocalPosition({});
  toast.SetActive(true);
  return *toast.Get<ToastMessageSmallPopup>();
}

void InGameBase::ShowSmallToast(const std::string& content, Node& target) {
  // A toast asked for before the pool has loaded is dropped.
  if (!smallToastPool) return;
  CreateSmallToast(target).Show(content, 0, false, [this](Node& over) {
    over.SetActive(false);
    // Goes back to the pool's own parent, so the toast does not stay attached to a target that may
    // be removed.
    over.SetParent(smallToastPool->originParent());
  });
}

}  // namespace cellworks
