#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace cellworks {

class Animator;
class Button;
class Image;

namespace Quv {

enum class UIBaseType { Ingame, Page, Popup, Top };

// Every screen class has one, as `static constexpr Quv::UIPathAttribute kPath{"UI/Popup/Name"}`.
struct UIPathAttribute {
  std::string_view Path;
  // Hangs the screen under the HUD root.
  bool Hud = false;
};

// The base of every page and popup. An opening runs `Show`, `OnShowBefore`, the opener's load action, and
// `OnShowAfter` once the animator reaches "Idle". `Hide` runs the opener's close action, `OnHideBefore`, and
// after the state "Hide" `OnHideAfter`, each exactly once. A popup takes no taps while it hides.
class UIBase : public Component {
 public:
  // The back key and `ClosePopupAll` leave this popup open.
  bool DontCloseInteraction = false;
  // One-shot slots. The first and the last are the screen manager's.
  Action OnUIHide;
  Action OnUIHideAnother;
  Action OnUIHideAfter;

  UIBaseType UIType() const { return uiType; }
  // From an opening until `Hide`.
  bool IsShown() const { return state_ == State::Shown; }
  // Owns what must end with this showing, at `Hide` or the next opening: an ad's answer, a count-down.
  const Subscriptions& Showing() const { return showing_; }
  // True once a showing, for the button that pays or grants: `if (!ActOnce()) return;`
  bool ActOnce() { return IsShown() && !std::exchange(acted_, true); }

  // Does nothing unless the screen is shown.
  virtual void Hide();
  // Hides it now, whatever an override of `Hide` would say.
  void Close();
  // Replays the show animation.
  void ShowImediately() const;
  virtual void SaveOringSortingData() { originSortingData = GetNode().sorting; }
  virtual void RecoverySortingData() const;

  void Bind(Fields& fields) override;

 protected:
  // Wires `closeBtn` to `Hide`.
  void OnCreate() override;
  void OnEnable() override { OnShowBefore(); }
  void OnDisable() override { FinishHiding(); }

  // At every opening, before the node is activated; at the first that is before `OnCreate`.
  virtual void Show() {}
  virtual void OnShowBefore();
  virtual void OnShowAfter() {}
  virtual void OnHideBefore() {}
  virtual void OnHideAfter();

  Ref<Animator> activeAnimator;
  Ref<Button> closeBtn;

 private:
  friend class UISystem;
  enum class State { Hidden, Shown, RunningCloseActions, Hiding };

  void Open();
  void FinishHiding();
  void BlockTaps(bool block);
  // A popup over another dims it the more, so that what stands out of it, such as its title, does not read
  // as part of the popup on top.
  void SetCovering(bool covering);

  UIBaseType uiType = UIBaseType::Page;
  std::string uiShowStateName;
  std::optional<Sorting> originSortingData;
  State state_ = State::Hidden;
  Subscriptions showing_;
  bool acted_ = false;
  Ref<Node> tapBlocker_;
  // A popup's dim, and the least opacity it takes, in its own colour, while it covers another popup.
  Ref<Image> Dim;
  float coverDim = 0;
  std::optional<Color> dimColor_;
};

}  // namespace Quv
}  // namespace cellworks
