#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace cellworks {

namespace platform {
class AdService;
enum class AdEvent;
}  // namespace platform

// The game's only door to the ads service. It keeps one ad of each kind loaded; a VIP sees neither.
class QuvMaxProp : public Object {
 public:
  using RewardCallback = std::function<void(bool watched)>;

  explicit QuvMaxProp(std::unique_ptr<platform::AdService> service);
  ~QuvMaxProp() override;

  platform::AdService& Service() const { return *service_; }
  void InitializeInterstitialAds();
  void InitializeRewardedAds();

  // Does nothing when none is ready.
  void ShowInterstitialAD();
  // Answers true for an ad watched to its end, and at once for a VIP; false, with a toast, when none can be
  // shown. An ad that is closed early gives no answer, and neither does one that a later call replaces.
  void ShowRewardAD(RewardCallback OnSuccess);

  // The game has no banners.
  void InitializeBannerAds() {}
  void ShowBannerAD(int /*bannerPos*/ = 0) {}
  void HideBannerAD() {}

 private:
  void LoadInterstitial();
  void LoadRewardedAd();
  void OnInterstitialEvent(platform::AdEvent event);
  void OnRewardedEvent(platform::AdEvent event);
  void onRewardResult(bool value);

  std::unique_ptr<platform::AdService> service_;
  RewardCallback OnRewardResult;
};

}  // namespace cellworks
