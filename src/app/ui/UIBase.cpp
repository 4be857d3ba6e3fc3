/*
 * Drives a screen through its states: `Open` starts a showing, and `Hide` ends it, at once or
 * after the animator's "Hide" state. Early ends, such as the node being disabled, go through
 * `FinishHiding`, which runs the steps still due. Callbacks may reopen the screen, so the state is
 * checked again after them.
 */
#include "app/ui/UIBase.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace cellworks::Quv {

BOOST_DESCRIBE_ENUM(UIBaseType, Ingame, Page, Popup, Top)

void UIBase::Bind(Fields& fields) {
  CELLWORKS_BIND_OPTIONAL(fields, uiType, uiShowStateName, activeAnimator, closeBtn, DontCloseInteraction,
                          Dim, coverDim);
  if (!activeAnimator) return;
  activeAnimator->Entered.Connect(this, [this](const std::string& state) {
    if (state == "Init") OnShowBefore();
    if (state == "Idle" && IsShown()) OnShowAfter();
  });
  activeAnimator->Finished.Connect(this, [this](const std::string& state) {
    if (state == "Hide") FinishHiding();
  });
  // Covers an animator that leaves "Hide" without finishing it. When both signals come, the second
  // finds the state already Hidden and does nothing.
  activeAnimator->Exited.Connect(this, [this](const std::string& state) {
    if (state == "Hide") FinishHiding();
  });
}

void UIBase::SetCovering(bool covering) {
  if (!Dim) return;
  // The template's colour is saved once, so covering never builds on itself: with an alpha of 0.5
  // and `coverDim` 0.7 it goes to 0.7 and back to 0.5.
  if (!dimColor_) dimColor_ = Dim->color;
  Dim->color = *dimColor_;
  if (covering) Dim->color.a = std::max(Dim->color.a, coverDim);
}

void UIBase::OnCreate() {
  if (closeBtn) closeBtn->Clicked.Connect(this, [this] { Hide(); });
}

void UIBase::Open() {
  // A screen that is opened while it hides first finishes that, so that it grants what it still holds.
  FinishHiding();
  showing_.Clear();
  state_ = State::Shown;
  acted_ = false;
  Show();
  SetActive(true);
}

void UIBase::OnShowBefore() {
  if (activeAnimator && activeAnimator->CurrentState() != "Init") ShowImediately();
}

void UIBase::ShowImediately() const {
  if (!activeAnimator || uiShowStateName.empty()) return;
  activeAnimator->SetEnabled(true);
  activeAnimator->Play(uiShowStateName);
}

void UIBase::Hide() {
  if (!IsShown()) return;
  // Set before the actions run, so that a nested `Hide` returns at once.
  state_ = State::RunningCloseActions;
  showing_.Clear();
  // Both leave their slots first: either may open this screen again and fill them anew.
  for (const Action& action : {std::exchange(OnUIHide, nullptr), std::exchange(OnUIHideAnother, nullptr)}) {
    Attempt([&] { Run(action); });
  }
  if (state_ != State::RunningCloseActions) return;

  state_ = State::Hiding;
  OnHideBefore();
  if (state_ != State::Hiding) return;
  if (!activeAnimator || !activeAnimator->IsRunning() || !activeAnimator->HasState("Hide")) {
    return FinishHiding();
  }
  BlockTaps(uiType == UIBaseType::Popup);
  activeAnimator->Play("Hide");
}

void UIBase::Close() {
  // The qualified call bypasses overrides, and `FinishHiding` then cuts the animation short.
  UIBase::Hide();
  FinishHiding();
}

void UIBase::FinishHiding() {
  if (state_ == State::Shown || state_ == State::Hidden) return;
  // The state becomes Hidden first, so the disabling in `OnHideAfter` cannot enter here again.
  // `OnHideBefore` is still due only if the close actions were interrupted.
  if (std::exchange(state_, State::Hidden) == State::RunningCloseActions) OnHideBefore();
  BlockTaps(false);
  OnHideAfter();
}

void UIBase::OnHideAfter() {
  // An override may have opened the screen again before it called this.
  if (IsShown()) return;
  SetActive(false);
  RunOnce(OnUIHideAfter);
}

void UIBase::BlockTaps(bool block) {
  if (block && !tapBlocker_) {
    tapBlocker_ = GetNode().AddChild("TapBlocker");
    tapBlocker_->anchorMin = {0, 0};
    tapBlocker_->anchorMax = {1, 1};
    tapBlocker_->blocksInput = true;
  }
  if (tapBlocker_) tapBlocker_->SetActive(block);
}

void UIBase::RecoverySortingData() const {
  if (originSortingData) GetNode().sorting = originSortingData;
}

}  // namespace cellworks::Quv
