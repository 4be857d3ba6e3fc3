#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace cellworks {

class Animator;
class Image;
class Label;
class Particles;

// A reward's icon on its way from where it was earned, by a pause in the middle, to its counter.
class GoodsEffect : public Component {
 public:
  // Positions are in world space.
  struct Flight {
    Vec2 start, middle, end;
    int goodsType = 0;
    int goodsIdx = 0;
    std::string goodsCnt;
    // Runs on arrival.
    Action OnEnd;
    float delay = 0;
    std::string viewText;
  };

  // Flies, and destroys its node a second after the arrival.
  void Set(Flight flight);

  void Bind(Fields& fields) override;

 private:
  void Dress(const Flight& flight) const;
  void Arrive(const Action& onEnd) const;

  Ref<Image> icon, Bg, Frame;
  Ref<Animator> animator;
  Ref<Label> itemCnt, titleText;
  Ref<Particles> hitEffect;
  float firstMoveTime = 0.5f;
  float secondMoveTime = 1.3f;
  float firstEffectTime = 0.5f;
  Vec2 iconIdleScale{1, 1};
};

}  // namespace cellworks
