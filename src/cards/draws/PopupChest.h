#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class Image;
class Label;

// One chest of the shop with its odds, to be opened once or ten times for keys or gems.
class PopupChest : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/Chest"};

  void Set(int _chestIdx);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void OnClickOneTry();
  void OnClickTenTry();
  void OnClickTry(int draws);
  void OnClickTooltip() const;

  Ref<Animator> tooltip;
  Ref<Button> tooltipBtn, OneTryBtn, TenTryBtn;
  Ref<Label> NormalRateText, RareRateText, UniqueRateText;
  Ref<Label> OneTryItemCnt, TenTryItemCnt, HaveItemCnt;
  Ref<Image> OneTryItemIcon, TenTryItemIcon, HaveItemIcon, BoxIcon;
  Ref<Label> TitleText, DescText, TenGachaDescText;

  int chestIdx = 0;
};

}  // namespace cellworks
