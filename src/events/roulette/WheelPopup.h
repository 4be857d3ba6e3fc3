#pragma once

#include "app/ui/UIBase.h"
#include "state/OwedGrant.h"

namespace cellworks {

class RouletteWheelCompoent;
class ThemedPiece;

// What the event's wheel and the jackpot share: the themed scenery, and a wheel that holds the popup open
// while it turns.
class WheelPopup : public Quv::UIBase {
 public:
  // Ignored during a spin.
  void Hide() override;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  // A spin that `Close` cuts short still pays.
  void OnHideBefore() override;

  // Dresses the popup, and fills the wheel with the prizes of `group` once it has loaded.
  void LoadPieces(int group, const Action& onWheelReady);
  // None while it loads.
  Ref<RouletteWheelCompoent> Wheel() const;
  void SetSpinning(bool spinning);

  bool isSpinning = false;
  // What the spin under way has won.
  OwedGrant prize_;

 private:
  Ref<ThemedPiece> backTrans, frontTrans, wheelTrans;
  Ref<Button> skipBtn;
};

}  // namespace cellworks
