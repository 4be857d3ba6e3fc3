#pragma once

#include <vector>

#include "app/ui/UIBase.h"
#include "engine/core/Task.h"
#include "engine/templates/Template.h"

namespace cellworks {

class ItemTower;
class Label;

// Spends the points that products earn: each lets the cat climb one floor of an endless tower for its reward.
class PopupIAPTower : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupIAPTower"};

  // Ignored during a climb.
  void Hide() override;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;
  void OnShowAfter() override;

 private:
  // Puts a floor at its height above the bottom one and draws it.
  void Place(ItemTower& floor, int number) const;
  // Moves the floors that have gone out of sight below to the top of the tower.
  void KeepAround(int floor);
  void DrawPoints() const;
  void SetClimbing(bool climbing);
  void OnClickJump();
  Task Climb(int floor);
  ItemTower& FloorOf(int floor) const;
  // In the space of the cat's parent. Floor 0 is the foot.
  Vec2 StandOn(int floor) const;

  Ref<Node> towerObj, towerTrans, catObj, ground;
  // The floor under the bottom one, for show only.
  Ref<ItemTower> floorBelow;
  Ref<Button> JumpBtn;
  Template itemTower;
  Ref<Label> remainPointText;
  // In order from the bottom; at the opening the bottom one is the floor reached. Only the floors that
  // can show are built, however many the points.
  std::vector<Ref<ItemTower>> itemList;
  // The number of the floor at the foot of this showing.
  int base_ = 1;
  bool climbing_ = false;
};

}  // namespace cellworks
