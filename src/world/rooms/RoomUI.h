#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace cellworks {

class Button;
class ButtonPressed;
class Image;
class Label;
class Slider;

// The panel beside a room or the event roulette. Its owner feeds it the figures; it turns taps into
// purchases.
class RoomUI : public Component {
 public:
  Ref<Button> UgradeBtn;
  // Runs after each purchase that raised the level.
  Action upgradeCb;
  // Where set, it is asked first with the target level, and runs the given purchase or not.
  std::function<void(int, Action)> beforeUpgradeCb;

  void Set(int _roomIdx);
  void SetObjectValue(const std::string& text) const;
  void SetUpgradePrice(const std::string& text) const;
  void SetSpeed(const std::string& text, bool isMax) const;
  // `nextLevel` becomes the target of the next purchase; the bars span `minLevel` to `maxLevel`. At the top
  // level the panel reads MAX and the button shows no price.
  void SetLevel(int curLevel, int nextLevel, int minLevel, int maxLevel);
  void ChangeBtnState(bool disable) const;
  // Shows or hides the button that explains how the room becomes automatic.
  void SetUnAuto(bool value) const;
  // Ends a held press without a further purchase.
  void ButtonPressedCancel() const;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  bool IsRoulette() const;
  int CurrentLevel() const;
  void OnClickUpgrade();
  void Purchase(int target);
  void onClickAutoTooltip();
  void OnClickManager() const;

  Ref<Label> ObjectValueTxt, UpgradePriceTxt, SpeedTxt, LevelTxt, NextLevelTxt, AutoTooltipText;
  Ref<Image> BG, MoneyIcon, PriceMoneyIcon;
  Ref<Node> SpeedMax, UpgradeMax, doubleObj, AutoTooltip;
  Ref<Slider> LevelSlider, NextLevelSlider;
  Ref<Button> AutoBtn, ManagerBtn;
  Ref<ButtonPressed> pressedBtn;

  // 0 while unbound.
  int roomIdx = 0;
  int roomType = 0;
  int targetLevel = 0;
};

}  // namespace cellworks
