#pragma once

#include "data/rows/EventRows.h"
#include "engine/core/DateTime.h"
#include "engine/core/Observable.h"
#include "engine/core/Task.h"

namespace cellworks {

// The one source of truth about the event that is open now. It follows the schedule once a second and winds
// an event up when it ends. An event opens some hours before it starts, as a notice. Nothing here is saved.
class EventManager : public Object {
 public:
  // -1 while none is open.
  int current_opend_event_idx = -1;
  // Seconds to the start during the notice, then to the end.
  Observable<int> EventTimeProperty;
  // These stay as they are after the end.
  Quv::EventInfoData current_opend_event;
  DateTime startDate;
  DateTime endDate;

  void Init();
  // Opens the first event of the table whose window holds now; without one nothing changes.
  void CheckOpenEvent();
  // Every frame.
  void Update();

  int OpendEvent() const { return current_opend_event_idx; }
  // An event is open, has started and is not over.
  bool isStartEvent() const;

 private:
  void CountDown();
  void End();

  bool isInit = false;
  float deltaTime = 0;
  bool countingToStart_ = false;
  // Owns the winding up of the event that has ended.
  Subscriptions ending_;
};

}  // namespace cellworks
