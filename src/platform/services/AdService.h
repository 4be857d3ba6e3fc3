#pragma once

#include <string>

#include "engine/core/Signal.h"

namespace cellworks::platform {

enum class AdEvent { Loaded, LoadFailed, DisplayFailed, RewardReceived, Hidden };

// One place for full-screen ads, which holds at most one loaded ad.
class AdPlacement {
 public:
  virtual ~AdPlacement() = default;

  virtual void Load(const std::string& unitId) = 0;
  virtual bool IsReady() const = 0;
  // Uses the loaded ad up.
  virtual void Show() = 0;

  Signal<AdEvent> Events;
};

// What the game needs of an ads mediation service. Every event arrives on the main thread.
class AdService {
 public:
  virtual ~AdService() = default;

  virtual void Start(const std::string& sdkKey, Action onStarted) = 0;
  virtual AdPlacement& Interstitial() = 0;
  virtual AdPlacement& Rewarded() = 0;
};

}  // namespace cellworks::platform
