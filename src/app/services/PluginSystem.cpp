/*
 * Starts the outside services and forwards the game's pauses to the notifications. Ads come up in
 * two steps: Init starts the service, and its callback, OnInitMax, begins the loading.
 */
#include "app/services/PluginSystem.h"

#include "app/services/HouseAds.h"
#include "app/services/LocalNotification.h"
#include "app/services/QuvNative.h"
#include "engine/core/Log.h"
#include "platform/Device.h"

namespace cellworks {

PluginSystem::PluginSystem() : ADProp(std::make_unique<HouseAds>()) {}

void PluginSystem::Init() {
  // The placements are set up only in the callback, so no ad is requested before the service has
  // started. HouseAds calls it back at once, within Start.
  ADProp.Service().Start(platform::Device::Instance().settings.ads_sdk_key,
                         Guard(this, [this] { OnInitMax(); }));
  LocalNotification::Init();
}

void PluginSystem::OnInitMax() {
  log::Info("The ads service has started");
  ADProp.InitializeInterstitialAds();
  ADProp.InitializeRewardedAds();
}

void PluginSystem::StartReview() {
  // A desktop hands out no tickets for a review within the game.
  QuvNative::OpenStorePage();
}

void PluginSystem::OnPause(bool paused) {
  if (paused) {
    LocalNotification::ScheduleAll();
  } else {
    LocalNotification::ClearAll();
  }
}

}  // namespace cellworks
