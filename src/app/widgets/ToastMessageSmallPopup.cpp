/*
 * Plays a toast as one tween sequence: an optional wait, a rise with a fade-in, a hold, and a
 * further rise with a fade-out, after which endCb receives the node.
 */
#include "app/widgets/ToastMessageSmallPopup.h"

#include "engine/animation/Tween.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Label.h"

namespace cellworks {

CELLWORKS_COMPONENT(ToastMessageSmallPopup);

void ToastMessageSmallPopup::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, Context, showDuration);
}

void ToastMessageSmallPopup::Show(const std::string& context, int index, bool sequence,
                                  std::function<void(Node&)> endCb) {
  // The pool may hand out a toast that was hidden in mid-air.
  Tweens::KillOwnedBy(this);
  Node& node = GetNode();
  Context->SetText(context);
  // Keeps the toast invisible during the wait.
  node.alpha = 0;
  // With showDuration 1.5 a third is 0.5 s, so index 2 waits 2 s, just when index 1 begins to
  // fade.
  const float third = showDuration / 3;
  const float x = node.LocalPosition().x;
  Sequence(this)
      .AppendInterval(sequence ? 2 * third * static_cast<float>(index) : 0)
      .Append(Fade(node, 1, third))
      .Join(MoveLocal(node, {x, 50}, third))
      .AppendInterval(third)
      .Append(Fade(node, 0, third))
      .Join(MoveLocal(node, {x, 80}, third))
      .AppendCallback([&node, endCb = std::move(endCb)] { Run(endCb, node); });
}

}  // namespace cellworks
