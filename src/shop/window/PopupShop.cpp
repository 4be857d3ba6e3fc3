/*
 * Runs the shop window: four toggles choose among seven pages, and event mode swaps the first
 * three for their event twins. A toggle's change leads to `ChangeTab`, which hides the other pages
 * and initialises the chosen one. On opening, the first tab is chosen only in the late update, so
 * that the opener can still name it. The same update keeps the HUD in front, and hiding the window
 * undoes that.
 */
#include "shop/window/PopupShop.h"

#include <fmt/core.h>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/Config.h"
#include "engine/animation/Animator.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Toggle.h"
#include "progress/hud/HUD.h"
#include "shop/window/ShopContents.h"

namespace cellworks {

CELLWORKS_COMPONENT(PopupShop);

namespace {

// From a tab to its event twin.
constexpr size_t kEventPages = 4;
constexpr float kEventTitleHue = 210;
constexpr Color kEventTitleBrightness{0.9f, 0.9f, 0.9f};

size_t ToggleIndex(PopupShop::ShopTab tab) {
  // `EventChest` is 5 and 5 % 4 is 1, the toggle of `Chest`.
  return static_cast<size_t>(tab) % kEventPages;
}

}  // namespace

void PopupShop::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, TitleHSV, bgImage, shopToggles, shopContents);
}

void PopupShop::OnCreate() {
  UIBase::OnCreate();
  for (size_t i = 0; i < shopToggles.size(); ++i) {
    shopToggles[i]->Changed.Connect(this, [this, i](bool on) { ChangeTab(static_cast<ShopTab>(i), on); });
  }
}

void PopupShop::OnShowBefore() {
  UIBase::OnShowBefore();
  opening_ = true;
  const bool isEvent = GameRoot::isEventMode;
  TitleHSV->hue = isEvent ? kEventTitleHue : 0;
  TitleHSV->color = isEvent ? kEventTitleBrightness : Color();
  bgImage->color = Config::GetColor(isEvent ? fmt::format("Event_Shop_{:02}", GameRoot::EnteredEventTheme())
                                            : "Bg_Shop_Default");
}

void PopupShop::OnLateUpdate() {
  if (!IsShown()) return;
  // A `SetTap` made earlier in the frame has cleared `opening_` through `Select`, so its tab is
  // kept.
  if (opening_) Select(defaultOpenTab);
  KeepHudInFront();
}

void PopupShop::OnHideAfter() {
  defaultOpenTab = ShopTab::Package;
  for (const Ref<IShopContents>& page : shopContents) page->SetActive(false);
  PutHudBack();
  UIBase::OnHideAfter();
}

// The window sinks when a popup below it closes, and the HUD must not be left above those that open later.
void PopupShop::KeepHudInFront() {
  if (liftedOver_ == GetNode().sorting) return;
  // The HUD goes back to its own order before it is lifted again, and the sorting is noted last,
  // so nothing is done until it changes.
  PutHudBack();
  Screens().FrontUIbyUI<HUD, PopupShop>();
  liftedOver_ = GetNode().sorting;
}

void PopupShop::PutHudBack() {
  // The note is cleared even when the UI system is already gone at shutdown, so a second call does
  // nothing.
  if (std::exchange(liftedOver_, std::nullopt) && Quv::UISystem::Exists()) Screens().RecoveryUIOrder<HUD>();
}

IShopContents& PopupShop::PageOf(ShopTab tab) const {
  // In event mode `Chest` (1) becomes page 5. `Vip` has no twin, and the event tabs already name
  // their own pages.
  const bool takesTwin = GameRoot::isEventMode && tab < ShopTab::Vip;
  return *shopContents[static_cast<size_t>(tab) + (takesTwin ? kEventPages : 0)];
}

void PopupShop::Select(ShopTab tab) {
  opening_ = false;
  Toggle& toggle = *shopToggles[ToggleIndex(tab)];
  // A toggle that is already on has no change to report, so its page is drawn directly.
  toggle.IsOn() ? ChangeTab(tab, true) : toggle.SetOn(true);
}

void PopupShop::ChangeTab(ShopTab tab, bool on) {
  IShopContents& chosen = PageOf(tab);
  // Turning a tab off hides every page, not just its own.
  for (const Ref<IShopContents>& page : shopContents) page->SetActive(on && page.Get() == &chosen);
  if (on) chosen.Init();
  if (const auto animator = shopToggles[ToggleIndex(tab)]->GetNode().Get<Animator>()) {
    animator->SetTrigger(on ? "Selected" : "Normal");
  }
}

void PopupShop::SetTap(ShopTab tab, int gotoIdx) {
  // The page must be active and initialised before it is scrolled.
  Select(tab);
  if (tab == ShopTab::Currency && gotoIdx > 0) {
    PageOf(tab).GetNode().Get<ShopContentsCurrency>()->ScrollToContent(gotoIdx);
  }
}

Vec2 PopupShop::GetUIWorldPos(int rewardType) const {
  return rewardType == Config::Item ? shopToggles[ToggleIndex(ShopTab::Chest)]->GetNode().WorldPosition()
                                    : Vec2{};
}

}  // namespace cellworks
