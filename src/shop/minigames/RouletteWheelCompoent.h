#pragma once

#include <array>
#include <optional>

#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"

namespace cellworks {

class Image;
class Label;

namespace Quv {
struct RandomGroupData;
}

// The view of a prize wheel (style `Wheel`), shared by the minigame, the event roulette and the jackpot. Slot
// i shows row i of a `RandomGroup` group.
class RouletteWheelCompoent : public Component {
 public:
  static constexpr int kSlots = 8;
  static constexpr int ROULETTE_ROUND_CNT = 5;
  static constexpr float SEC_PER_ONE_ROUND = 1.2f;

  // The highlight on the result.
  Ref<Node> rouletteWheelTween;

  // The first slot of the group that holds the prize; none when the wheel has no such slot.
  static std::optional<int> SlotOf(int group, int rewardIdx);

  void SetInfo(int group) const;
  // Turns onto the slot, shows the highlight and runs `onStopped`; a second later it runs `onRested`. Neither
  // runs once `owner` is gone.
  void Spin(int slot, const Owner& owner, Action onStopped, Action onRested);
  // Ends the turning now; the rest on the result still follows.
  void Skip() const { turn_.Complete(); }

  void Bind(Fields& fields) override;

 private:
  void SetSlot(int slot, const Quv::RandomGroupData& row) const;

  std::array<Ref<Image>, kSlots> rewardsImg;
  std::array<Ref<Label>, kSlots> rewardsCnt;
  // Its own image is the ground; its children are the frame and the picture.
  std::array<Ref<Image>, kSlots> rewardsCard;
  std::array<Ref<Node>, kSlots> timeObj;
  std::array<Ref<Label>, kSlots> timeTxt;
  Ref<Node> WheelTargetObj;
  Tween turn_;
};

}  // namespace cellworks
