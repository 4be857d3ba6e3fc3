/*
 * Plays the ad service's part with an in-game page, reporting each step through the placement's
 * Events. A load succeeds or fails on the spot, and showing uses it up.
 */
#include "app/services/HouseAds.h"

#include "app/services/Intermission.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"
#include "platform/Device.h"

namespace cellworks {

using platform::AdEvent;

void HouseAds::Placement::Load(const std::string& /*unitId*/) {
  loaded_ = platform::Device::Instance().settings.ads;
  Events.Emit(loaded_ ? AdEvent::Loaded : AdEvent::LoadFailed);
}

void HouseAds::Placement::Show() {
  loaded_ = false;
  // Not by a later-frame load: the next tap must already land on the ad.
  const Template page = TemplateLibrary::Instance().Get("UI/Page/Intermission");
  page.Instantiate<Intermission>(Scene::Root()).Play(rewarded_, Guard(this, [this](bool watchedToEnd) {
                                                       // The reward goes out before Hidden, so a listener
                                                       // can pay before it reloads. A rewarded ad that was
                                                       // skipped emits Hidden alone, as an interstitial
                                                       // does.
                                                       if (rewarded_ && watchedToEnd) {
                                                         Events.Emit(AdEvent::RewardReceived);
                                                       }
                                                       Events.Emit(AdEvent::Hidden);
                                                     }));
}

}  // namespace cellworks
