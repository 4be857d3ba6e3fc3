#pragma once

#include "engine/scene/Node.h"

namespace cellworks {

class Button;
class Image;
class Label;

namespace Quv {
struct AbilityData;
}

// One ability in the list: its effect, what the next level adds, and the button that buys that level.
class ItemAbility : public Component {
 public:
  void SetInfo(int idx);
  // After the player's minigame coins have changed.
  void UpdateBtnActive() const;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  int Level() const;
  int Price() const;
  bool IsTopLevel() const;
  bool CanBuy() const;
  void SetData() const;
  void onClickLvUp() const;

  Ref<Image> buffIcon, currencyIcon;
  Ref<Label> titleText, descText, buffValueText, lvUpPriceText;
  Ref<Button> lvUpBtn;
  const Quv::AbilityData* AbilityTd = nullptr;
};

}  // namespace cellworks
