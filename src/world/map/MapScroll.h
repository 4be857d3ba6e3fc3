#pragma once

#include <array>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/templates/Template.h"

namespace cellworks {

class InGameBg;
class RoomUI;
class ScrollView;

// The stage map: a vertical scroll view with layers for rooms, slots, items and panels. It can be sent to an
// object, and zoomed onto one that it then keeps centred.
class MapScroll : public Component {
 public:
  // The layer that holds the rooms.
  Node& GetContent() const { return *roomContainer; }
  Node& GetPrisonerContainer() const { return *objContainer; }
  Node& GetSlotBackContainer() const { return *slotBackContainer; }
  Node& GetSlotFrontContainer() const { return *slotFrontContainer; }

  // `height` is that of the layers, which the template may draw smaller than the screen's width; the
  // template's `tail` is added to it.
  void ResizeScroll(float height) const;
  // 0 is the bottom end.
  void RepositionScroll(float posY) const;
  void SetBG() const;

  // Makes a hidden left and right panel for each of `count` layers.
  void CreateRoomUI(int count);
  // The left panel for a `dir` above 0.
  Ref<RoomUI> GetRoomUI(int order, int dir) const;
  // Destroys the panels and the slots' sprites, and lets go of any zoom or glide.
  void ClearRoomUI();

  // Each brings its target to the middle of the screen, if that is on the map.
  void ScrollToRoom(int roomIdx);
  void ScrollToRoulette();
  void ScrollToStakeOutJailer(int idx);
  // True when more than two corners of the room are on the screen.
  static bool CheckOutViewInScroll(int roomIdx);
  static int CountCornersVisibleFrom(const Node& node);
  void ZoomInFocus(const Ref<Node>& target, bool Immediately);
  void ZoomOut();

  void Bind(Fields& fields) override;

 private:
  void OnLateUpdate() override;
  void ScrollTo(const Ref<Node>& target);
  Vec2 GetCenteredContentPosition(const Node& child) const;
  void ZoomTo(float scale);

  Ref<ScrollView> scroll;
  Ref<Node> layers, roomContainer, objContainer, slotBackContainer, slotFrontContainer, roomUIContainer;
  Ref<InGameBg> IngameBG;
  Template roomUIPref;
  // Room above and below the layers, which keeps the ends clear of the bars however small they are drawn.
  float tail = 0;
  // By layer: left, right.
  std::vector<std::array<Ref<RoomUI>, 2>> roomUIs_;

  bool bFollowCamera = false;
  Ref<Node> followObject;
  // Following pauses while the content glides.
  Tween glide_;
  Tween zoom_;
  Tween scrolling_;
};

}  // namespace cellworks
