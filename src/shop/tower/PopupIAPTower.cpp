#include "shop/tower/PopupIAPTower.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "engine/animation/Tween.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "shop/tower/ItemTower.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupIAPTower);

namespace {

// Floors built beyond the unspent points.
constexpr int kExtraTower = 5;
constexpr float kJumpHeight = 100;
constexpr float kJumpSeconds = 0.5f;
constexpr float kScrollSeconds = 0.5f;

}  // namespace

void PopupIAPTower::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, towerObj, towerTrans, catObj, ground, floorBelow, JumpBtn, itemTower,
                 remainPointText);
}

void PopupIAPTower::OnCreate() {
  UIBase::OnCreate();
  JumpBtn->Clicked.Connect(this, [this] { OnClickJump(); });
}

void PopupIAPTower::OnShowBefore() {
  UIBase::OnShowBefore();
  const UserDataSystem& user = GameRoot::Instance().UserData;
  towerObj->SetLocalPosition({});
  while (std::ssize(itemList) - kExtraTower < user.IAPPoint) {
    Node& floor = itemTower.Instantiate(*towerTrans);
    floor.SetLocalPosition({0, floor.Size().y * static_cast<float>(itemList.size())});
    itemList.push_back(floor.Get<ItemTower>());
  }
  int number = std::max(user.IAPTowerStep, 1);
  ground->SetActive(number == 1);
  floorBelow->GetNode().SetActive(number > 1);
  if (number > 1) floorBelow->Set(number - 1);
  for (const Ref<ItemTower>& floor : itemList) floor->Set(number++);
  DrawPoints();
  SetClimbing(false);
  catObj->SetActive(false);
}

void PopupIAPTower::OnShowAfter() {
  catObj->SetActive(true);
  catObj->SetLocalPosition(StandOn(GameRoot::Instance().UserData.IAPTowerStep));
}

void PopupIAPTower::Hide() {
  if (!climbing_) UIBase::Hide();
}

void PopupIAPTower::DrawPoints() const {
  const int points = GameRoot::Instance().UserData.IAPPoint;
  remainPointText->GetNode().Parent()->SetActive(points > 0);
  remainPointText->SetText(std::to_string(points));
  JumpBtn->SetInteractable(points > 0);
}

void PopupIAPTower::SetClimbing(bool climbing) {
  climbing_ = climbing;
  JumpBtn->SetEnabled(!climbing);
  closeBtn->SetEnabled(!climbing);
}

void PopupIAPTower::OnClickJump() {
  UserDataSystem& user = GameRoot::Instance().UserData;
  if (climbing_ || !catObj->IsActive() || user.IAPPoint <= 0) return;
  user.SaveTogether([&user] {
    user.StepUpIAPTower();
    const Config::RewardItem prize = ItemTower::RewardOf(user.IAPTowerStep);
    if (prize.type >= 0) user.SetReward(prize.type, prize.idx, prize.count, true);
  });
  DrawPoints();
  StartTask(Showing(), Climb(user.IAPTowerStep));
}

Task PopupIAPTower::Climb(int floor) {
  const ItemTower& target = FloorOf(floor);
  const Vec2 from = catObj->LocalPosition();
  const Vec2 to = StandOn(floor);
  SetClimbing(true);
  const Tween jump = Animate(catObj, kJumpSeconds, [this, from, to](float t) {
    catObj->SetLocalPosition(Lerp(from, to, t) + Vec2{0, 4 * kJumpHeight * t * (1 - t)});
  });
  co_await jump.SetEase(Ease::Linear);
  if (floor >= 2)
    co_await MoveLocal(towerObj, towerObj->LocalPosition() - Vec2{0, target.GetNode().Size().y},
                       kScrollSeconds);
  SetClimbing(false);
  target.SetEarn();
}

ItemTower& PopupIAPTower::FloorOf(int floor) const {
  return *itemList.at(floor - itemList.front()->Floor);
}

Vec2 PopupIAPTower::StandOn(int floor) const {
  return catObj->Parent()->ToLocal(floor == 0 ? towerTrans->WorldPosition() : FloorOf(floor).JumpPosition());
}

}  // namespace cellworks
