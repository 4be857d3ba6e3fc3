#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

class Image;
class Label;
class Toggle;

// The button bar at the bottom of the screen, with its count-downs and the buy-max switch.
class HUDBottom : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Page/HUDBottom", true};

  // After the stage, the mode, the open rooms or the open event have changed.
  void SetButtons();
  void StartBoostTimer();
  void PlayEarnMoneyEffect() const;

  // Where items and cards fly to; the origin for other rewards.
  Vec2 GetUIWorldPos(int rewardType) const;
  // Of the button that leads to the other mode.
  Vec2 GetHomeBtnPos() const;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;

 private:
  static void setMaxUpgrade(bool isOn);
  static void OpenCardInventory();
  static void OpenShop();
  static void OpenBoost();
  static void OpenAbility();
  static void OpenDailyShop();
  static void OpenEvent();
  void ShowModeLook() const;
  void ShowEventButton() const;
  void LoadEventBoostButton();
  void DrawBoostTime(int remainTime) const;
  void DrawEventTime(int remainTime) const;
  void UpdateDailyTimer(int remainTime) const;

  Ref<Toggle> maxUpgradeToggle;
  Ref<Image> maxUpgradeBg_;
  Ref<Button> InvenBtn, ShopBtn, BoostBtn, SharedBtn, EventBtn, HomeBtn, DailyPackageBtn;
  Ref<Node> shopOpenLook_, shopLockedLook_, eventOpenLook_;
  Ref<Node> EventBoostObj, EventNotiObj, BoostOnObj, earnMoneyEffect;
  Ref<Node> eventStageCaption_;
  Ref<Label> EventLockTxt, ShopLockTxt, EventText, EventTimerText, BoostRemainTimeText, DailyTimeRemainTime;
  // Made for the event `boostEventIdx_`; none while it loads.
  Ref<Button> EventBoostBtn;
  Ref<Label> EventBoostRemainTimeText;
  int boostEventIdx_ = -1;
  Subscriptions boostLoad_, disposables, eventDisposables;
};

}  // namespace cellworks
