/*
 * Drives the icons of the side columns: a shared base wires the click, and each kind decides what
 * it opens and when it is visible. A package icon is bound to one record by `Set`, follows its
 * time and purchase count, and hides through `Withdraw`, which frees it for reuse. The VIP, pass
 * and tower icons share one class and differ by the `iconType` read from the template.
 */
#include "progress/hud/HUDLeftComponent.h"

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "app/services/QuvAnalyticsProp.h"
#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "engine/core/Task.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "events/ladder/PopupEventPremiumPassInfo.h"
#include "events/ladder/PopupEventProgress.h"
#include "progress/hud/HUDQuest.h"
#include "shop/ShopSystem.h"
#include "shop/packages/Packages.h"
#include "shop/packages/PopupPackage.h"
#include "shop/tower/PopupIAPTower.h"
#include "shop/window/PopupVip.h"
#include "state/records/ShopRecords.h"

namespace cellworks {

BOOST_DESCRIBE_ENUM(HUDVIPComponent::E_MAINICON, E_VIP, E_PASS, E_TOWER)

CELLWORKS_COMPONENT(HUDPackageComponent);
CELLWORKS_COMPONENT(HUDVIPComponent);

namespace {

// The panel may load after the column, so this waits until it exists. A column already in place is
// left alone, which makes repeated calls from `HUDLeft::Init` harmless.
Task HangUnderQuests(Node& column) {
  co_await Until([] { return static_cast<bool>(Screens().GetUI<HUDQuest>()); });
  Node& hook = *Screens().GetUI<HUDQuest>()->EndTrans;
  if (column.Parent() != &hook) column.SetParent(hook);
}

bool HoldsPass() {
  const ShopSystem& shop = GameRoot::Instance().ShopSystem;
  return shop.EventPass || shop.EventPassPremium;
}

void ShowUnlockedLadder() {
  // Handed to the pass popup as a callback, so the passes are looked up when it runs, not when the
  // popup is opened. Without a pass the ladder stays shut.
  if (!HoldsPass()) return;
  Screens().OpenUI<PopupEventProgress>(GameRoot::Instance(),
                                       [](PopupEventProgress& ladder) { ladder.showLockOpen(); });
}

}  // namespace

void HUDLeftComponent::AttachColumn(Component& column) {
  StartTask(column, HangUnderQuests(column.GetNode()));
}

void HUDLeftComponent::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, GotoBtn);
}

void HUDLeftComponent::OnCreate() {
  GotoBtn->Clicked.Connect(this, [this] { OnClickBtn(); });
}

void HUDPackageComponent::Bind(Fields& fields) {
  HUDLeftComponent::Bind(fields);
  CELLWORKS_BIND(fields, TimeText, bg, Icon);
}

void HUDPackageComponent::Set(const PackageData& data) {
  // Icons are reused, and subscriptions left from an earlier package could hide or relabel this
  // one.
  disposables.Clear();
  packageIdx = data.PackageIdx;
  GetNode().SetContent(packageIdx);
  const Quv::ShopPackageData& row = packages::Row(packageIdx);
  // Must come before the subscriptions, whose handlers may withdraw the icon; activating it
  // afterwards would bring a sold-out package back into view.
  SetActive(true);
  Icon->sprite = Config::GetDynamicIcon(row.icon);
  bg->SetActive(row.type == packages::kTimed);
  if (row.type == packages::kTimed) {
    data.RemainTimeProperty.Subscribe(disposables, [this](int left) { UpdateTime(left); });
  }
  data.BuyCntProperty.Subscribe(disposables, [this](int buyCnt) { UpdateBuyCnt(buyCnt); });
}

void HUDPackageComponent::UpdateTime(int remainTime) {
  // Until the shop system is initialised the remaining time is ignored, so an early negative value
  // does not remove the icon.
  if (!GameRoot::Instance().ShopSystem.bInit) return;
  // Zero still shows as a time; only a negative value takes the icon away.
  if (remainTime < 0) return Withdraw();
  TimeText->SetText(Quv::Utility::GetTimeStringFormattingShort(remainTime));
}

void HUDPackageComponent::UpdateBuyCnt(int buyCnt) {
  const int limit = packages::Row(packageIdx).buy_limit;
  // A negative limit means no limit. With a limit of 2, the icon stays at one purchase and goes at
  // the second.
  if (limit >= 0 && buyCnt >= limit) Withdraw();
}

void HUDPackageComponent::Withdraw() {
  disposables.Clear();
  SetActive(false);
}

void HUDPackageComponent::OnClickBtn() {
  // The index is copied into the callback, so the popup gets the package that was clicked even if
  // the icon is given another one meanwhile.
  Screens().OpenUI<PopupPackage>(this, [idx = packageIdx](PopupPackage& popup) { popup.Set(idx); });
}

void HUDVIPComponent::Bind(Fields& fields) {
  HUDLeftComponent::Bind(fields);
  fields.Read("iconType", type);
}

void HUDVIPComponent::Set() const {
  // The tower belongs to the normal game once the shop has opened, the pass to events and only
  // while neither pass is held. A VIP icon matches neither test and is left as it is.
  if (type == E_MAINICON::E_TOWER) {
    SetActive(!GameRoot::isEventMode && GameRoot::CurStageIdx() >= OpenStage("shop"));
  }
  if (type == E_MAINICON::E_PASS) SetActive(GameRoot::isEventMode && !HoldsPass());
}

void HUDVIPComponent::OnClickBtn() {
  const auto report = [](const char* event) { analytics::SendWithStage(event, {{"ref", "hudComponent"}}); };
  switch (type) {
    case E_MAINICON::E_VIP: Screens().OpenUI<PopupVip>(); return report("m_click_vip");
    case E_MAINICON::E_PASS:
      Screens().OpenUI<PopupEventPremiumPassInfo>(this, {}, ShowUnlockedLadder);
      return report("m_click_pass");
    case E_MAINICON::E_TOWER: Screens().OpenUI<PopupIAPTower>(); return report("m_click_tower");
  }
}

}  // namespace cellworks
