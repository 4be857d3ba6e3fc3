/*
 * Keeps one instance of each screen by its path and stacks the open popups by sorting order. An
 * opening goes through `Open`, which loads the template if needed, to `Present`, which fills the
 * close slots, sets the sorting and then shows the screen. A popup takes itself off the stack
 * through its own `OnUIHide` slot. Input guards are set on the way, so that a quick second tap
 * does not reach what was just uncovered.
 */
#include "app/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/templates/Template.h"

namespace cellworks::Quv {
namespace {

// The gap between popups leaves room for `Lift` to place a screen between two of them.
constexpr int kPopupOrderStep = 100;
constexpr float kUncachedLinger = 3;
// About as long as a double tap: for so long after a popup hides, what it uncovered takes no press, and for
// so long after a popup, a page or any part of one is shown or refilled, or another control has stood at a
// point, that takes none, so that the second tap of one that closed, opened or moved something does not act
// on what the player has not yet seen.
constexpr double kUnseenSeconds = 0.3;

void SetLayer(const UIBase& screen, SortingLayer layer) {
  std::optional<Sorting>& sorting = screen.GetNode().sorting;
  sorting = Sorting{layer, sorting ? sorting->order : 0};
}

}  // namespace

void UISystem::SetScene(const Node& scene) {
  mainRoot_ = scene.Find("MainUI");
  hudRoot_ = scene.Find("HudUI");
  lock_ = scene.Find("Lock");
  spinner_ = lock_->Find("Spiner");
  Input::Instance().GuardShown(kUnseenSeconds);
}

UIBase* UISystem::Find(const UIPathAttribute& path) const {
  const auto entry = cachedUIs.find(path.Path);
  return entry == cachedUIs.end() ? nullptr : entry->second.Get();
}

void UISystem::Open(const UIPathAttribute& path, Opening opening) {
  if (UIBase* screen = Find(path)) return Present(path, *screen, opening);
  Load(path, [this, path, opening = std::move(opening)](UIBase& screen) { Present(path, screen, opening); });
}

void UISystem::Load(const UIPathAttribute& path, std::function<void(UIBase&)> then) {
  // The empty entry marks the path as loading. A path that is already loading or loaded is left
  // alone, and `then` is dropped.
  if (!cachedUIs.try_emplace(path.Path).second) return;
  LoadTemplate(this, path.Path, [this, path, then = std::move(then)](Template loaded) {
    // Starts inactive so that `OnEnable` does not run before `Present` has prepared the screen.
    const Node& node = loaded.Instantiate(path.Hud ? *hudRoot_ : *mainRoot_, Template::Start::Inactive);
    const Ref<UIBase> screen = node.Get<UIBase>();
    if (!screen) throw FatalError(fmt::format("The template {} has no screen on its root", path.Path));
    cachedUIs[path.Path] = screen;
    Run(then, *screen);
  });
}

void UISystem::Present(const UIPathAttribute& path, UIBase& screen, const Opening& opening) {
  // Ends a hide still in progress while the slots hold the previous opening's actions; below they
  // are overwritten.
  screen.FinishHiding();
  const Action onClose = Guard(opening.owner, [onClose = opening.onClose] { Run(onClose); });
  screen.OnUIHide = onClose;
  if (screen.UIType() == UIBaseType::Page) SetLayer(screen, SortingLayer::Page);
  if (screen.UIType() == UIBaseType::Top) SetLayer(screen, SortingLayer::Top);

  if (screen.UIType() == UIBaseType::Popup) {
    const bool keep = cacheMode && opening.caching;
    // A popup that is already open keeps its place in the stack.
    if (std::ranges::find(openPopupList, Ref(screen)) == openPopupList.end()) {
      openPopupList.emplace_back(screen);
    }
    calculatePopupSortingOrder();
    screen.OnUIHide = [this, path, &screen, keep, onClose] {
      // Dropped before `onClose` runs, so that opening the same popup from there loads a fresh
      // instance.
      if (!keep) cachedUIs.erase(path.Path);
      // Has to read the sorting before it is reset below.
      GuardUncovered(screen.GetNode().sorting.value_or(Sorting{SortingLayer::Popup, 0}));
      std::erase(openPopupList, Ref(screen));
      screen.GetNode().sorting = Sorting{SortingLayer::Popup, 0};
      calculatePopupSortingOrder();
      // Runs last, so that it sees the stack without this popup and may open another.
      onClose();
    };
    screen.OnUIHideAfter = keep ? Action() : [&screen] { screen.GetNode().DestroyAfter(kUncachedLinger); };
  }

  screen.Open();
  // Opening may already have led to a hide or to the owner's end, and then the load action is
  // skipped.
  if (opening.owner.Alive() && screen.IsShown()) Run(opening.onLoad, screen);
}

void UISystem::calculatePopupSortingOrder() {
  // Popups whose nodes are gone leave null references. The rest are numbered from the bottom as
  // 100, 200, 300, and all but the first count as covering.
  std::erase(openPopupList, nullptr);
  int order = 0;
  for (const Ref<UIBase>& popup : openPopupList) {
    popup->GetNode().sorting = Sorting{SortingLayer::Popup, order += kPopupOrderStep};
    popup->SetCovering(order > kPopupOrderStep);
  }
}

void UISystem::GuardUncovered(Sorting closed) {
  Input& input = Input::Instance();
  // A popup that closes under one that has just closed moves those above it a step down.
  if (const auto guarded = input.GuardedBelow(); guarded && guarded->layer == closed.layer) {
    // With popups at 100, 200 and 300, closing the top one guards below 300. If the bottom one
    // closes next, the middle one drops to 100, and the guard at max(100, 300 - 100) = 200 still
    // covers it.
    closed.order = std::max(closed.order, guarded->order - kPopupOrderStep);
  }
  input.GuardBelow(closed, Time::RealNow() + kUnseenSeconds);
}

void UISystem::Lift(UIBase* screen, const UIBase* over) {
  if (!screen || !over) return;
  const Sorting below = over->GetNode().sorting.value_or(Sorting{});
  // Lifting twice must not make the lifted place the one to return to.
  screen->RecoverySortingData();
  screen->SaveOringSortingData();
  // Over a popup at 100 this gives 199, just under the next popup at 200.
  screen->GetNode().sorting = Sorting{below.layer, below.order + kPopupOrderStep - 1};
}

void UISystem::ClosePopupAll() {
  // Iterates over a copy, because `Hide` removes popups from the list.
  for (const Ref<UIBase>& popup : std::vector(openPopupList)) {
    if (popup && !popup->DontCloseInteraction) popup->Hide();
  }
}

void UISystem::ClosePopupBackBtn() const {
  if (const Ref<UIBase> top = GetOpenPopupLastUI(); top && !top->DontCloseInteraction) top->Hide();
}

bool UISystem::IsBackEarly() const {
  const std::optional<Sorting> bared = Input::Instance().GuardedBelow();
  const Ref<UIBase> top = GetOpenPopupLastUI();
  // With no popup open, a guard still in force means that one has only just closed.
  if (!top) return bared.has_value();
  const Node& node = top->GetNode();
  return Time::RealNow() < node.ShownAt() + kUnseenSeconds ||
         (bared && node.sorting.value_or(Sorting{SortingLayer::Popup, 0}) < *bared);
}

Ref<UIBase> UISystem::GetOpenPopupLastUI() const {
  return openPopupList.empty() ? nullptr : openPopupList.back();
}

std::vector<Ref<UIBase>> UISystem::GetOpendedUI() const {
  std::vector<Ref<UIBase>> opened;
  for (const auto& [path, screen] : cachedUIs) {
    if (screen && screen->IsActive()) opened.push_back(screen);
  }
  std::ranges::stable_sort(opened, {}, [](const Ref<UIBase>& screen) { return screen->GetNode().sorting; });
  return opened;
}

void UISystem::AllUIHide() {
  CheatHide = true;
  // Deactivates without hiding: `FinishHiding` ignores a screen in the Shown state, so `IsShown`
  // stays true and `AllUIShow` can find it again.
  for (const Ref<UIBase>& screen : GetOpendedUI()) screen->SetActive(false);
}

void UISystem::AllUIShow() {
  CheatHide = false;
  // A copy, since activating a screen may open others and change the map.
  for (const auto& [path, screen] : std::map(cachedUIs)) {
    if (!screen || !screen->IsShown() || path.find("Loading") != std::string_view::npos) continue;
    if (screen->UIType() == UIBaseType::Ingame || screen->UIType() == UIBaseType::Page) {
      screen->SetActive(true);
    }
  }
}

void UISystem::LockScreen(bool value, bool spinerVisible) const {
  lock_->SetActive(value);
  spinner_->SetActive(spinerVisible);
}

}  // namespace cellworks::Quv
