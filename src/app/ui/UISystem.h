#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "app/ui/UIBase.h"

namespace cellworks {
namespace Quv {

// Opens, finds, stacks and closes the screens, one live instance to a class, and owns the input lock.
class UISystem : public Object, public Service<UISystem> {
 public:
  template <class T>
  using OnLoaded = std::function<void(T&)>;

  // Popups that are opened with caching stay loaded after they close.
  bool cacheMode = true;
  // Set while `AllUIHide` has hidden every screen.
  bool CheatHide = false;

  // Takes the nodes "MainUI", "HudUI", "Lock" and its "Spiner" from the scene, and from then on, for a moment
  // after anything is shown, it takes no press.
  void SetScene(const Node& scene);
  Node& UIRootT() const { return *mainRoot_; }
  Node& HUDUIRootT() const { return *hudRoot_; }

  // `OnLoad` runs once the screen is shown: now when it is cached, else some frames later. `OnClose` runs
  // when it begins to hide. Both are skipped once `owner` is gone, and both are dropped when the class is
  // still loading.
  template <class T>
  void OpenUI(const Owner& owner, OnLoaded<T> OnLoad, Action OnClose = {}, bool caching = true) {
    Open(T::kPath,
         {owner, [OnLoad = std::move(OnLoad)](UIBase& screen) { Run(OnLoad, static_cast<T&>(screen)); },
          std::move(OnClose), caching});
  }

  template <class T>
  void OpenUI() {
    Open(T::kPath, {});
  }

  // None while the class is loading, and after an uncached popup has begun to hide.
  template <class T>
  Ref<T> GetUI() const {
    return static_cast<T*>(Find(T::kPath));
  }

  template <class T>
  bool IsLoading() const {
    return cachedUIs.contains(T::kPath.Path) && !Find(T::kPath);
  }

  template <class T>
  void CloseUI() const {
    if (UIBase* screen = Find(T::kPath)) screen->Hide();
  }

  template <class T>
  void PreLoadUI() {
    Load(T::kPath, {});
  }

  // Lifts `T` above `U`, until `RecoveryUIOrder`.
  template <class T, class U>
  void FrontUIbyUI() const {
    Lift(Find(T::kPath), Find(U::kPath));
  }

  template <class T>
  void RecoveryUIOrder() const {
    if (const UIBase* screen = Find(T::kPath)) screen->RecoverySortingData();
  }

  void ClosePopupAll();
  void ClosePopupBackBtn() const;
  // A back press closes only what has been on the screen for a moment, as a tap does: not the top popup
  // while it has just opened or been bared by one that closed, nor, with none open, the map just bared.
  bool IsBackEarly() const;
  Ref<UIBase> GetOpenPopupLastUI() const;
  int GetOpenPopupCount() const { return static_cast<int>(openPopupList.size()); }
  // The cached screens that are active, bottom first.
  std::vector<Ref<UIBase>> GetOpendedUI() const;

  void AllUIHide();
  // Brings back the pages that are open, but for the loading page.
  void AllUIShow();

  // A flag, not a counter.
  void LockScreen(bool value, bool spinerVisible = false) const;
  bool IsLocked() const { return lock_->IsActive(); }

 private:
  struct Opening {
    Owner owner;
    std::function<void(UIBase&)> onLoad;
    Action onClose;
    bool caching = true;
  };

  UIBase* Find(const UIPathAttribute& path) const;
  void Open(const UIPathAttribute& path, Opening opening);
  void Load(const UIPathAttribute& path, std::function<void(UIBase&)> then);
  void Present(const UIPathAttribute& path, UIBase& screen, const Opening& opening);
  void calculatePopupSortingOrder();
  // For a moment after the popup at `closed` hides, what lies below it takes no press.
  static void GuardUncovered(Sorting closed);
  static void Lift(UIBase* screen, const UIBase* over);

  Ref<Node> mainRoot_, hudRoot_, lock_, spinner_;
  // By address. An entry without a screen is still loading.
  std::map<std::string_view, Ref<UIBase>> cachedUIs;
  std::vector<Ref<UIBase>> openPopupList;
};

}  // namespace Quv

inline Quv::UISystem& Screens() {
  return Quv::UISystem::Instance();
}

}  // namespace cellworks
