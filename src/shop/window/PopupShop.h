#pragma once

#include <array>
#include <optional>

#include "app/ui/UIBase.h"

namespace cellworks {

class IShopContents;
class Image;
class Toggle;

// The shop window. In event mode the first three tabs show the event's pages. The HUD's counters stay in
// front of it.
class PopupShop : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/Shop"};

  enum class ShopTab { Package, Chest, Currency, Vip, EventPackage, EventChest, EventCurrency };

  // Set by the opener's load action; it is `Package` again after every closing.
  ShopTab defaultOpenTab = ShopTab::Package;

  void SetOpenTab(ShopTab type) { defaultOpenTab = type; }
  // Switches the open window. On the currency tab, a `gotoIdx` above 0 is the currency to point at.
  void SetTap(ShopTab tab, int gotoIdx);
  // Where a reward flies while the shop is open.
  Vec2 GetUIWorldPos(int rewardType) const;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;
  void OnHideAfter() override;

 private:
  void OnLateUpdate() override;
  IShopContents& PageOf(ShopTab tab) const;
  void Select(ShopTab tab);
  void ChangeTab(ShopTab tab, bool on);
  void KeepHudInFront();
  void PutHudBack();

  Ref<Image> TitleHSV, bgImage;
  std::array<Ref<Toggle>, 4> shopToggles;
  std::array<Ref<IShopContents>, 7> shopContents;
  // Until the end of the frame, by when the opener has named its tab.
  bool opening_ = false;
  // The sorting that this window had when it lifted the HUD.
  std::optional<Sorting> liftedOver_;
};

}  // namespace cellworks
