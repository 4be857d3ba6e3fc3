/*
 * Offers the balloon in two forms that share the same private steps and both report their end
 * through a callback on a timer.
 */
#pragma once

#include <string>
#include <vector>

#include "world/InGameBase.h"

namespace cellworks {

class Animator;
class Label;
class Sprite;

// The balloon that celebrates an upgrade: one reward, or one buff after another.
class RoomMultiple : public Component {
 public:
  using Step = InGameBase::BalloonStep;

  void Show(int rewardType, int rewardIdx, const BigInt& rewardValue, const Step& startAction,
            Action finishCallback);
  // Steps pair with buffs by position, and the last one goes with the text.
  void Show(const std::string& Title, std::vector<Config::buffInfo> buff, std::vector<Step> startAction,
            const std::string& FirstText, Action finishCallback);

  void Bind(Fields& fields) override;

 private:
  void Begin(Sorting sorting) const;
  void ShowMainText() const;
  void Reveal(const Sprite* icon, const std::string& amount) const;

  Ref<Label> EffectText, EffectMainText;
  Ref<Image> EffectIcon;
  Ref<Animator> ani;
  Ref<Node> obj;
  // Seconds; the base of the delay before finishCallback runs.
  float ani_time = 1;
};

}  // namespace cellworks
