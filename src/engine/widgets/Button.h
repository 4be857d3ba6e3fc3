#pragma once

#include "engine/core/Signal.h"
#include "engine/widgets/Pressable.h"

namespace cellworks {

class Image;
class Sprite;

// While it is not interactable its image shows `disabledSprite`, where the template gives one.
class Button : public Pressable {
 public:
  Signal<> Clicked;

  void SetInteractable(bool interactable) override;
  // Shows the disabled look without refusing taps.
  void SetLooksDisabled(bool disabled);

  void Bind(Fields& fields) override;
  void OnClick() override;

 private:
  Ref<Image> image_;
  const Sprite* normalSprite_ = nullptr;
  const Sprite* disabledSprite_ = nullptr;
  bool looksDisabled_ = false;
};

}  // namespace cellworks
