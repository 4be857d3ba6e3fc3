#pragma once

#include "platform/services/AdService.h"

namespace cellworks {

// Stands in for an ads mediation service by showing the `Intermission`. With the setting "ads" off, every
// load fails.
class HouseAds : public platform::AdService {
 public:
  void Start(const std::string& /*sdkKey*/, Action onStarted) override { onStarted(); }
  platform::AdPlacement& Interstitial() override { return interstitial_; }
  platform::AdPlacement& Rewarded() override { return rewarded_; }

 private:
  class Placement : public platform::AdPlacement, public Object {
   public:
    explicit Placement(bool rewarded) : rewarded_(rewarded) {}

    void Load(const std::string& unitId) override;
    bool IsReady() const override { return loaded_; }
    void Show() override;

   private:
    bool rewarded_;
    bool loaded_ = false;
  };

  Placement interstitial_{false};
  Placement rewarded_{true};
};

}  // namespace cellworks
