#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace cellworks {

class Button;
class Label;
class Slider;

// The house's own full-screen ad. It covers the game until its count-down ends, and then destroys itself.
class Intermission : public Component {
 public:
  using Ended = std::function<void(bool watchedToEnd)>;

  // A rewarded one is longer, and can be closed early by its button or the back key.
  void Play(bool rewarded, Ended onEnded);

  void Bind(Fields& fields) override;

 private:
  Task CountDown(bool rewarded, Ended onEnded);

  Ref<Label> countdown_;
  Ref<Slider> progress_;
  Ref<Button> skipBtn_;
  bool skipped_ = false;
};

}  // namespace cellworks
