#pragma once

#include "app/ui/UIBase.h"
#include "engine/core/BigInt.h"

namespace cellworks {

class Label;
class OwedReward;
class RouletteWheelCompoent;

// The wheel in the yard. A spin costs roulette coins, or nothing during a tutorial, and its prize goes to the
// reward popup. It cannot be closed while the wheel turns.
class PopupRoulette : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupRoulette"};

  // From the moment the wheel stops until the next spin or showing.
  bool CompSpinning = false;

  void Hide() override;
  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;

 private:
  void SetPriceInfo();
  void ChangeRouletteCoin(const BigInt& coin) const;
  void OnClickRouletteRun();
  void OnRouletteSkip() const;
  void SetSpinning(bool spinning);
  void HandOver(const OwedReward& prize);

  Ref<Button> skipBtn, runBtn;
  Ref<Label> priceText, ownCurrency;
  Ref<RouletteWheelCompoent> wheelInfo;
  BigInt need_price;
  bool isSpinning = false;
};

}  // namespace cellworks
