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
  if (std::exchange(looksDisabled_, disabled) == disabled) return;
  // A button that turns from grey tells of another action, as a locked one that can now be bought.
  constexpr uint64_t kGreyed = 0x6a09e667f3bcc909;
  GetNode().Restyle(kGreyed);
  if (!disabledSprite_) return;
  if (disabled) normalSprite_ = image_->sprite;
  image_->sprite = disabled ? disabledSprite_ : normalSprite_;
}

void Button::OnClick() {
  if (IsInteractable()) Clicked.Emit();
}

}  // namespace cellworks
