#pragma once

#include "app/services/GameCenterManager.h"
#include "app/services/QuvAnalyticsProp.h"
#include "app/services/QuvMaxProp.h"

namespace cellworks {

// The hub of the outside services: ads, analytics, the review and the local notifications.
class PluginSystem : public Object {
 public:
  PluginSystem();

  void Init();
  void StartReview();
  // Schedules the "ready again" notifications on leaving, and clears them on return.
  void OnPause(bool paused);

  QuvMaxProp ADProp;
  QuvAnalyticsProp AnalyticsProp;

 private:
  void OnInitMax();

  GameCenterManager signIn_;
};

}  // namespace cellworks
