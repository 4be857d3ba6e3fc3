#include "engine/widgets/Button.h"

#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"

namespace cellworks {

CELLWORKS_COMPONENT(Button);

void Button::Bind(Fields& fields) {
  CELLWORKS_BIND_OPTIONAL(fields, image_, disabledSprite_);
  if (!image_) image_ = GetNode().Get<Image>();
  if (disabledSprite_ && !image_) fields.Fail("a disabled sprite needs an image");
  Pressable::Bind(fields);
}

void Button::SetInteractable(bool interactable) {
  Pressable::SetInteractable(interactable);
  SetLooksDisabled(!interactable);
}

void Button::SetLooksDisabled(bool disabled) {
  if (!disabledSprite_ || std::exchange(looksDisabled_, disabled) == disabled) return;
  if (disabled) normalSprite_ = image_->sprite;
  image_->sprite = disabled ? disabledSprite_ : normalSprite_;
}

void Button::OnClick() {
  if (IsInteractable()) Clicked.Emit();
}

}  // namespace cellworks
