/*
 * Loads, shows and reloads the two kinds of ad, driven by the events of their placements. Rewarded
 * ads also carry one pending callback, OnRewardResult, which ShowRewardAD stores and
 * onRewardResult answers. The Initialize methods must run first, as they connect the events and
 * ask for the first load.
 */
#include "app/services/QuvMaxProp.h"

#include "app/GameRoot.h"
#include "app/ui/ToastMessagePopup.h"
#include "engine/core/Task.h"
#include "platform/Device.h"
#include "platform/services/AdService.h"
#include "shop/ShopSystem.h"

namespace cellworks {
namespace {

constexpr float kRetrySeconds = 64;

ShopSystem& Shop() {
  return GameRoot::Instance().ShopSystem;
}

}  // namespace

using platform::AdEvent;

QuvMaxProp::QuvMaxProp(std::unique_ptr<platform::AdService> service) : service_(std::move(service)) {}

QuvMaxProp::~QuvMaxProp() = default;

void QuvMaxProp::InitializeInterstitialAds() {
  service_->Interstitial().Events.Connect(this, [this](AdEvent event) { OnInterstitialEvent(event); });
  LoadInterstitial();
}

void QuvMaxProp::InitializeRewardedAds() {
  service_->Rewarded().Events.Connect(this, [this](AdEvent event) { OnRewardedEvent(event); });
  LoadRewardedAd();
}

void QuvMaxProp::LoadInterstitial() {
  service_->Interstitial().Load(platform::Device::Instance().settings.ads_interstitial_unit);
}

void QuvMaxProp::LoadRewardedAd() {
  service_->Rewarded().Load(platform::Device::Instance().settings.ads_rewarded_unit);
}

void QuvMaxProp::ShowInterstitialAD() {
  if (Shop().VIP || !service_->Interstitial().IsReady()) return;
  service_->Interstitial().Show();
  Shop().AddADCount();
}

void QuvMaxProp::ShowRewardAD(RewardCallback OnSuccess) {
  // Stored before any branch, since each of them may answer through it. An earlier callback still
  // waiting is dropped here.
  OnRewardResult = std::move(OnSuccess);
  if (Shop().VIP) {
    onRewardResult(true);
  } else if (service_->Rewarded().IsReady()) {
    service_->Rewarded().Show();
  } else {
    onRewardResult(false);
  }
}

void QuvMaxProp::OnInterstitialEvent(AdEvent event) {
  // Only a failed load waits before the next try; a shown or undisplayable ad is replaced at once.
  if (event == AdEvent::LoadFailed) After(this, kRetrySeconds, [this] { LoadInterstitial(); });
  if (event == AdEvent::DisplayFailed || event == AdEvent::Hidden) LoadInterstitial();
}

void QuvMaxProp::OnRewardedEvent(AdEvent event) {
  switch (event) {
    case AdEvent::Loaded: break;
    case AdEvent::LoadFailed:
      // This matters only if a caller is waiting; a background load that fails stays silent, as
      // onRewardResult returns early without a callback.
      onRewardResult(false);
      After(this, kRetrySeconds, [this] { LoadRewardedAd(); });
      break;
    case AdEvent::DisplayFailed:
      onRewardResult(false);
      LoadRewardedAd();
      break;
    case AdEvent::RewardReceived: onRewardResult(true); break;
    // Closing brings no answer of its own: a reward has been reported by RewardReceived.
    case AdEvent::Hidden: LoadRewardedAd(); break;
  }
}

void QuvMaxProp::onRewardResult(bool value) {
  if (!OnRewardResult) return;
  if (value) {
    // A VIP's reward passes through here too, so it counts although no ad was shown.
    Shop().AddADCount();
  } else {
    ShowToast("str_toast_no_ads");
  }
  RunOnce(OnRewardResult, value);
}

}  // namespace cellworks
