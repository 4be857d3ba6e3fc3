/*
 * Loads a themed wheel popup and keeps it open while the wheel turns. LoadPieces dresses the three
 * themed pieces and fills the wheel when its piece arrives. SetSpinning then swaps the close
 * button for the skip button, and its flag makes Hide do nothing until it is cleared.
 */
#include "events/roulette/WheelPopup.h"

#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "events/EventRules.h"
#include "events/widgets/ThemedPiece.h"
#include "shop/minigames/RouletteWheelCompoent.h"

namespace cellworks {

void WheelPopup::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, backTrans, frontTrans, wheelTrans, skipBtn);
}

void WheelPopup::OnCreate() {
  UIBase::OnCreate();
  skipBtn->Clicked.Connect(this, [this] {
    skipBtn->SetInteractable(false);
    Wheel()->Skip();
  });
}

void WheelPopup::Hide() {
  if (!isSpinning) UIBase::Hide();
}

void WheelPopup::OnHideBefore() {
  // The flag is cleared before the prize settles, so a second pass through here finds false and
  // settles nothing.
  if (std::exchange(isSpinning, false)) prize_.Settle();
}

void WheelPopup::LoadPieces(int group, const Action& onWheelReady) {
  const int theme = event::Entered().theme;
  backTrans->Load(theme);
  frontTrans->Load(theme);
  wheelTrans->Load(theme, [this, group, onWheelReady] {
    // ThemedPiece stores the piece before it runs this callback, so Wheel() finds it here; earlier
    // in the load it would be null.
    Wheel()->rouletteWheelTween->SetActive(false);
    Wheel()->SetInfo(group);
    Run(onWheelReady);
  });
}

Ref<RouletteWheelCompoent> WheelPopup::Wheel() const {
  return wheelTrans->Find<RouletteWheelCompoent>();
}

void WheelPopup::SetSpinning(bool spinning) {
  isSpinning = spinning;
  closeBtn->SetActive(!spinning);
  skipBtn->SetActive(spinning);
  skipBtn->SetInteractable(true);
}

}  // namespace cellworks
