#pragma once

#include "shop/bonuses/BonusPopup.h"

namespace cellworks {

class Label;
class Slider;

// Adds time to the income boost, one ad at a time, up to a maximum of time left. Once it has been opened it
// keeps the boost's badge up to date, also while it is hidden.
class PopupAdsTime : public BonusPopup {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupAdsTime"};

  // In seconds. The premium pass doubles both in event mode.
  static int MaxTime();
  static int TimePerAd();
  // How many additions fit with `remainTime` seconds of boost left.
  static int AdditionsLeft(int remainTime);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;

 private:
  void FollowCountDown();
  void DrawTime(int remainTime);
  void Draw(int remainTime);
  void AddTime(int seconds);

  Ref<Slider> timeSlider;
  Ref<Label> maxTimeText;
  Ref<Label> remainTimeText;
  Ref<Label> remainCntText;
  Ref<Label> remainVipCntText;
  Ref<Button> adsButton;
  Ref<Button> vipButton;
  Ref<Button> vipMoveButton;
  Ref<Node> vipBannerRoot;
  Ref<Label> ADBtnText;
  Ref<Label> vipBtnText_;

  int remain_cnt = 0;
  Subscriptions disposables;
};

}  // namespace cellworks
