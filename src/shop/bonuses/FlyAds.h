#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace cellworks {

class Animator;
class Button;
class Particles;
class Sprite;

// The flyer. It crosses the screen once for each `Show`, and a tap on it opens its offer.
class FlyAds : public Component {
 public:
  // The figure's clip in the mode in play.
  static std::string ClipName();

  void Show();
  void Pause() { paused_ = true; }
  void Resume() { paused_ = false; }

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void OnUpdate() override;
  void Place() const;
  void EndPos();
  void OnClick();

  Ref<Animator> figure_;
  Ref<Button> clickBtn;
  // How far off the screen the flight starts and ends.
  float ObjectWidth = 200;
  const Sprite* normalMoneyMat = nullptr;
  const Sprite* eventMoneyMat = nullptr;
  Ref<Particles> moneyParticle;

  // From 0 at the left end to 1 at the right.
  float progress_ = 0;
  bool paused_ = false;
};

}  // namespace cellworks
