#pragma once

#include "engine/scene/Component.h"

namespace cellworks {

class Button;

namespace SpriteAnimation {
class SpriteAnimatorComponent;
}

// The stall in the yard that opens the card exchange.
class CardExchangeCall : public Component {
 public:
  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  Ref<Button> btn;
  Ref<SpriteAnimation::SpriteAnimatorComponent> anim;
};

}  // namespace cellworks
