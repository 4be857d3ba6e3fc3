#pragma once

#include "app/ui/UIBase.h"

namespace cellworks {

// Asks the player, once, to rate the game.
class PopupReview : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/Review"};

  void ShowPopup();

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  void OnClickReview();

  Ref<Button> ReviewBtn;
};

}  // namespace cellworks
