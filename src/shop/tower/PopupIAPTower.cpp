/*
 * Lets the player spend points to climb the tower one floor at a time. A click first saves the
 * step and its reward, then recycles floors and starts `Climb`, which only animates what has
 * already been granted. `itemList` holds consecutive floor numbers from the bottom up, and
 * `FloorOf` relies on that to find a floor by subtraction. While `climbing_` is set, neither
 * another jump nor closing is accepted, so the floors are not renumbered under a running climb.
 */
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
// No more floors are built: the window shows five, and a climb moves the bottom ones to the top.
constexpr int kMostFloors = 10;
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
  // With 2 points 7 floors are wanted, with 20 points 10. The sum is made in 64 bits so that a
  // huge number of points cannot overflow it.
  const int wanted = static_cast<int>(std::min<int64_t>(int64_t{user.IAPPoint} + kExtraTower, kMostFloors));
  while (std::ssize(itemList) < wanted)
    itemList.push_back(itemTower.Instantiate(*towerTrans).Get<ItemTower>());
  // Before the first climb the step is 0, but the lowest floor is 1, so steps 0 and 1 both open
  // with floor 1 on the ground.
  int number = std::max(user.IAPTowerStep, 1);
  ground->SetActive(number == 1);
  floorBelow->GetNode().SetActive(number > 1);
  if (number > 1) floorBelow->Set(number - 1);
  base_ = number;
  for (const Ref<ItemTower>& floor : itemList) Place(*floor, number++);
  DrawPoints();
  SetClimbing(false);
  catObj->SetActive(false);
}

void PopupIAPTower::OnShowAfter() {
  catObj->SetActive(true);
  // The cat stays hidden until the window has opened, and `OnClickJump` takes no click while it is
  // hidden.
  catObj->SetLocalPosition(StandOn(GameRoot::Instance().UserData.IAPTowerStep));
}

void PopupIAPTower::Hide() {
  if (!climbing_) UIBase::Hide();
}

void PopupIAPTower::Place(ItemTower& floor, int number) const {
  // Heights count from `base_`, which stays fixed during a showing, so a recycled floor lines up
  // with the others after the tower has scrolled.
  floor.GetNode().SetLocalPosition({0, floor.GetNode().Size().y * static_cast<float>(number - base_)});
  floor.Set(number);
}

void PopupIAPTower::KeepAround(int floor) {
  // Two floors below the one climbed to still show until the tower has scrolled; four above it always stand.
  while (itemList.front()->Floor < floor - 2 && itemList.back()->Floor < floor + kExtraTower - 1) {
    const int top = itemList.back()->Floor;
    std::ranges::rotate(itemList, itemList.begin() + 1);
    Place(*itemList.back(), top + 1);
  }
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
  // The step and the reward are saved as one, and the step must go up first because the reward is
  // that of the floor just reached.
  user.SaveTogether([&user] {
    user.StepUpIAPTower();
    const Config::RewardItem prize = ItemTower::RewardOf(user.IAPTowerStep);
    if (prize.type >= 0) user.SetReward(prize.type, prize.idx, prize.count, true);
  });
  DrawPoints();
  KeepAround(user.IAPTowerStep);
  StartTask(Showing(), Climb(user.IAPTowerStep));
}

Task PopupIAPTower::Climb(int floor) {
  const ItemTower& target = FloorOf(floor);
  const Vec2 from = catObj->LocalPosition();
  const Vec2 to = StandOn(floor);
  SetClimbing(true);
  const Tween jump = Animate(catObj, kJumpSeconds, [this, from, to](float t) {
    // The added height is 0 at both ends and peaks at `kJumpHeight` halfway, where 4 * 0.5 * 0.5
    // is 1.
    catObj->SetLocalPosition(Lerp(from, to, t) + Vec2{0, 4 * kJumpHeight * t * (1 - t)});
  });
  co_await jump.SetEase(Ease::Linear);
  // The jump from the ground to floor 1 does not scroll, because floor 1 already stands at the
  // bottom.
  if (floor >= 2)
    co_await MoveLocal(towerObj, towerObj->LocalPosition() - Vec2{0, target.GetNode().Size().y},
                       kScrollSeconds);
  SetClimbing(false);
  target.SetEarn();
}

ItemTower& PopupIAPTower::FloorOf(int floor) const {
  // `at` throws for a floor that is not in the list.
  return *itemList.at(floor - itemList.front()->Floor);
}

Vec2 PopupIAPTower::StandOn(int floor) const {
  return catObj->Parent()->ToLocal(floor == 0 ? towerTrans->WorldPosition() : FloorOf(floor).JumpPosition());
}

}  // namespace cellworks
