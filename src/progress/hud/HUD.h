#pragma once

#include <array>

#include "app/ui/UIBase.h"

namespace cellworks {

class Image;
class Label;

// The currency bar. It follows the display mirrors, so a counter rises when the flying icon reaches it.
class HUD : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Page/HUD", true};

  // Takes the counters, colours and icons of the mode in play.
  void SyncData();
  // Of a currency's counter; the origin for one that has none.
  Vec2 GetHUDWorldPos(int idx) const;

  // While the bar is lifted above a popup it shows its counters only.
  void SaveOringSortingData() override;
  void RecoverySortingData() const override;
  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override { SyncData(); }

 private:
  static void OnClickWorldmap();
  static void OnClickSetting();
  // The hotdog, money and gem counters all lead to the shop.
  void OnClickUIHide() { OpenCurrencyShop(); }
  void OnClickMoney() { OpenCurrencyShop(); }
  void OnClickCash() { OpenCurrencyShop(); }
  void OpenCurrencyShop();

  Ref<Label> HotdogText, MoneyText, CashText;
  Ref<Image> HotdogIcon, MoneyIcon;
  Ref<Button> WorldBtn, OptionBtn;
  // Hotdogs, money, gems.
  std::array<Ref<Button>, 3> counters_;
  std::array<Ref<Animator>, 3> tweenAniList;
  std::array<Ref<Image>, 3> bgImgs;
  Subscriptions disposables;
};

}  // namespace cellworks
