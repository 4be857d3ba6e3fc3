#pragma once

#include "engine/core/Observable.h"
#include "engine/scene/Node.h"

namespace cellworks {

class Button;
class Image;
class Label;

namespace SpriteAnimation {
class SpriteAnimatorComponent;
}

// The seat of one stake-out card: a silhouette until the card is owned, then its figure and a ring that fills
// over its production time. A tap collects when the ring is full, and otherwise opens the card.
class StakeOutJailer : public Component {
 public:
  Ref<Button> btnJailer;

  int JailerIdx() const { return jailerIdx; }
  void Set(int idx);
  // Redraws the seat from the player's card.
  void SetData();
  // Pops the figure in, half a second later for each `order`.
  void PlayAni(int order);
  Ref<Node> EffectTrans() const { return effectTrans; }
  Ref<Node> ScrollTrans() const { return scrollTrans; }

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void UpdateCoolTime(int elapsedSeconds) const;
  void OnClick_Jailer();

  Ref<SpriteAnimation::SpriteAnimatorComponent> JailerAnim;
  Ref<Image> emptyJailer, coolTime, RewardIcon;
  Ref<Label> RewardValue;
  Ref<Node> coolTimeObj, effect, effectTrans, scrollTrans;
  int jailerIdx = -1;
  int curRewardValue = 0;
  Subscriptions timer_;
};

}  // namespace cellworks
