#pragma once

#include "engine/core/Observable.h"

namespace cellworks {

class CollectionNavi;

// Shows an arrow toward the yard while the collection book has something to take and the end room is out of
// sight.
class CollectionAlarmManager : public Object {
 public:
  // Follows the player's stage from now on.
  void Init();
  void CheckAlarm();
  void Show();
  void Hide();
  void Update() const;

 private:
  void CreateNavi();

  Ref<CollectionNavi> cachedNavi;
  bool isShown = false;
  Subscriptions stage_;
};

}  // namespace cellworks
