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
  // From the bottom, which is the floor that had been reached at the opening.
  std::vector<Ref<ItemTower>> itemList;
  bool climbing_ = false;
};

}  // namespace cellworks
