#pragma once

#include <vector>

#include "app/ui/UIBase.h"
#include "engine/core/Task.h"

namespace cellworks {

class Image;
class ItemBookRoom;
class Label;
class Pager;
class Slider;

// The collection book, with a page for each world. A passed stage's furniture can be installed, and then pays
// coins whenever its cool-down has run out.
class PopupBook : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupBook"};

  // The picture of entry `idx` on the page in view.
  Node& GetFurnitureInCurPage(int idx) const;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;

 private:
  void OnUpdate() override;

  void LoadRooms(int worldIdx);
  Task ShowPages();
  void OnClickPrev() const;
  void OnClickNext() const;
  void ChangeRoom(int page);
  // A new entry changes the page, its progress and the red dots.
  void AddRoomObj() { SetCurWorld(); }
  void SetCurWorld();
  void RefreshReddot() const;
  ItemBookRoom& CurPage() const { return *RoomLst.at(selectWorld - 1); }

  void OnClickFurniture(int idx);
  void Collect(int idx) const;
  void OpenEntry(int idx);
  Task InviteCat();
  void ShowToolTip(int idx) const;

  Ref<Pager> snapScroll;
  Ref<Slider> Progress;
  Ref<Label> RoomTitle, ProgressValue, ToolTipText;
  Ref<Button> PrevBtn, NextBtn;
  Ref<Image> CatImg;
  Ref<Node> PrevReddot, NextReddot, EmptyImg, ToolTipObj, ToolTipImg;
  // By world.
  std::vector<Ref<ItemBookRoom>> RoomLst;
  bool pagesLoaded_ = false;
  int selectWorld = 1;
};

}  // namespace cellworks
