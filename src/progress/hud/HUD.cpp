/*
 * Shows the money, hotdog and gem amounts and opens the world map, the options and the shop. Each
 * show runs `SyncData`, which renews the subscriptions and then sets the tint, icons and map
 * button for the mode in play. From then on the `UIMoney`, `UIHotdog` and `UICash` properties
 * drive the labels, with a pulse for each value. `SyncData` has to run again after a mode change,
 * since nothing here watches the mode.
 */
#include "progress/hud/HUD.h"

#include "app/GameRoot.h"
#include "app/ModeCurrency.h"
#include "app/Utility.h"
#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "guidance/settings/PopupOption.h"
#include "progress/stages/PopupWorldmap.h"
#include "shop/window/PopupShop.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

// Index into both `counters_` and `tweenAniList`, so the order here must match the order in which
// those arrays are filled in the template.
enum Counter { kHotdogs, kMoney, kGems };

}  // namespace

CELLWORKS_COMPONENT(HUD);

void HUD::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, HotdogText, MoneyText, CashText, HotdogIcon, MoneyIcon, WorldBtn, OptionBtn,
                 counters_, tweenAniList, bgImgs);
}

void HUD::OnCreate() {
  UIBase::OnCreate();
  WorldBtn->Clicked.Connect(this, OnClickWorldmap);
  OptionBtn->Clicked.Connect(this, OnClickSetting);
  counters_[kHotdogs]->Clicked.Connect(this, [this] { OnClickUIHide(); });
  counters_[kMoney]->Clicked.Connect(this, [this] { OnClickMoney(); });
  counters_[kGems]->Clicked.Connect(this, [this] { OnClickCash(); });
}

void HUD::SyncData() {
  const UserDataSystem& player = GameRoot::Instance().UserData;
  const auto show = [this](Counter counter, Label& label, std::string text) {
    label.SetText(std::move(text));
    tweenAniList[counter]->Play("Pulse");
  };
  // The bar can be synced many times in its life. Dropping the old subscriptions first keeps one
  // change from writing the label and playing the pulse several times.
  disposables.Clear();
  player.UIMoney.Subscribe(disposables, [this, show](const BigInt& money) {
    show(kMoney, *MoneyText, Quv::Utility::CalculateMoneyToString(money));
  });
  player.UIHotdog.Subscribe(disposables,
                            [this, show](int count) { show(kHotdogs, *HotdogText, std::to_string(count)); });
  player.UICash.Subscribe(disposables,
                          [this, show](int count) { show(kGems, *CashText, std::to_string(count)); });

  const bool inEvent = GameRoot::isEventMode;
  WorldBtn->SetActive(!inEvent);
  // The theme number is padded to two digits, so theme 3 asks for the colour `Event_Color_03`.
  const Color tint = Config::GetColor(
      inEvent ? FormatText("Event_Color_{0:D2}", GameRoot::EnteredEventTheme()) : "Default_White");
  for (const Ref<Image>& background : bgImgs) background->color = tint;
  HotdogIcon->sprite = Config::GetRewardIcon(Config::Currency, CurHotdogIdx());
  MoneyIcon->sprite = Config::GetRewardIcon(Config::Currency, CurMoneyIdx());
}

Vec2 HUD::GetHUDWorldPos(int idx) const {
  switch (idx) {
    case Config::MONEY_ITEM_IDX:
    // The normal and the event currency share one label, so both indices give the same position.
    case Config::EVENT_MONEY_ITEM_IDX: return MoneyText->GetNode().WorldPosition();
    case Config::HOTDOG_ITEM_IDX:
    case Config::EVENT_HOTDOG_ITEM_IDX: return HotdogText->GetNode().WorldPosition();
    case Config::CASH_ITEM_IDX: return CashText->GetNode().WorldPosition();
    default: return {};
  }
}

void HUD::SaveOringSortingData() {
  UIBase::SaveOringSortingData();
  OptionBtn->SetActive(false);
  WorldBtn->SetActive(false);
}

void HUD::RecoverySortingData() const {
  UIBase::RecoverySortingData();
  OptionBtn->SetActive(true);
  // The map button comes back only in the normal mode, in line with `SyncData`; the options button
  // has no such condition.
  WorldBtn->SetActive(!GameRoot::isEventMode);
}

void HUD::OnClickWorldmap() {
  // `SyncData` hides the button in an event, and this check keeps the map shut there even if a
  // click still arrives.
  if (GameRoot::isEventMode) return;
  Screens().OpenUI<PopupWorldmap>(GameRoot::Instance(), [](PopupWorldmap& map) { map.Show(false); });
}

void HUD::OnClickSetting() {
  Screens().OpenUI<PopupOption>();
}

void HUD::OpenCurrencyShop() {
  // Below the stage that opens the shop, a click on a counter does nothing.
  if (GameRoot::Instance().UserData.StageIdx.Get() < OpenStage("shop")) return;
  Screens().OpenUI<PopupShop>(this,
                              [](PopupShop& shop) { shop.defaultOpenTab = PopupShop::ShopTab::Currency; });
}

}  // namespace cellworks
