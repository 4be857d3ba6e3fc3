#include "app/ui/LoadingPage.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/templates/Fields.h"

namespace cellworks {

CELLWORKS_COMPONENT(LoadingPage);

void LoadingPage::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, group);
}

void LoadingPage::SetClear(bool isClear) {
  Tweens::KillOwnedBy(group);
  group->alpha = 1;
  activeAnimator->Play(isClear ? "Show_Bus" : "Show_Hotdog");
  if (!isClear) return;
  After(Showing(), 2, [this] {
    RunOnce(OnUIHide);
    EndLoading();
  });
}

// Stays opaque for a moment so that the stage behind it can settle.
Task LoadingPage::FadeAway() {
  co_await Seconds(2);
  co_await Fade(group, 0, 2.0f).SetEase(Ease::InQuad);
  Hide();
}

}  // namespace cellworks
