#pragma once

#include "events/roulette/WheelPopup.h"

namespace cellworks {

class Image;
class Label;
class OwedReward;
class PackageBannerComponent;

// The event's wheel. A spin costs roulette coins, and every so many spins lead on to the jackpot.
class PopupEventRoulette : public WheelPopup {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupEventRoulette"};

  // The wheel has stopped on the drawn slot.
  bool CompSpinning = false;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;

 private:
  void ShowOwnedCoins() const;
  void SetPriceInfo() const;
  void OnClickRouletteRun();
  void HandOver(const OwedReward& prize, int rewardIdx);

  Ref<Button> runBtn;
  Ref<Image> coinImage, coinImage2;
  Ref<Label> priceText, descText;
  // Its label shows the owned coins.
  Ref<ThemedPiece> goodsTrans;
  Ref<PackageBannerComponent> banner;
};

}  // namespace cellworks
