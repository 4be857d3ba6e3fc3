#pragma once

#include "app/ui/UIBase.h"
#include "engine/core/Task.h"

namespace cellworks {

// Covers the screen while the game starts, while a backup is restored, and between worlds.
class LoadingPage : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Page/PageLoading"};

  // With `isClear` the page shows the bus, runs its close action after two seconds and then ends by itself.
  void SetClear(bool isClear);
  // The page is gone four seconds later.
  void EndLoading() { StartTask(Showing(), FadeAway()); }
  void EndTweening() { Hide(); }

  void Bind(Fields& fields) override;

 protected:
  void OnShowBefore() override { group->alpha = 1; }

 private:
  Task FadeAway();

  Ref<Node> group;
};

}  // namespace cellworks
