/*
 * Looks once a second for an event to open or counts the open one down, and winds it up once its
 * end has passed. Opening copies the table row and its dates into the members, which the
 * count-down and the start test then read. The seconds left go out through the observable. Init
 * has to run first, as Update does nothing before it.
 */
#include "events/EventManager.h"

#include "app/SecondTick.h"
#include "app/ui/LoadingPage.h"
#include "app/ui/UISystem.h"
#include "data/DefineExtension.h"
#include "data/Tables.h"
#include "events/EventEnding.h"
#include "progress/hud/HUDBottom.h"
#include "state/TimeSystem.h"
#include "world/InGameBase.h"

namespace cellworks {
namespace {

void RefreshEventButton() {
  if (const auto bar = Screens().GetUI<HUDBottom>()) bar->SetButtons();
}

// Both a switch of mode and the loading page end by refilling the popup queue.
bool StageIsChanging() {
  const auto loading = Screens().GetUI<LoadingPage>();
  return InGameBase::Instance().IsSwitching() || (loading && loading->IsActive());
}

}  // namespace

void EventManager::Init() {
  ending_.Clear();
  current_opend_event_idx = -1;
  CheckOpenEvent();
  if (current_opend_event_idx < 0) EventTimeProperty.Set(-1);
  isInit = true;
}

void EventManager::CheckOpenEvent() {
  const DateTime now = TimeSystem::GetCurTime();
  const TimeSpan notice = TimeSpan::FromHours(DefineValue("event_notice_time"));
  for (const Quv::EventInfoData& row : Quv::Tables::GetTable<Quv::EventInfo>().DataList()) {
    const DateTime end = TimeSystem::GetConvertUSTimeFromString(row.end);
    if (end <= now) continue;
    const DateTime start = TimeSystem::GetConvertUSTimeFromString(row.start);
    // With a notice of 24 hours, an event that starts at noon on the 10th is passed over until
    // noon on the 9th.
    if (start - notice > now) continue;

    current_opend_event_idx = row.idx;
    current_opend_event = row;
    startDate = start;
    endDate = end;
    // Set before CountDown, which then sees no change of phase, so opening refreshes the button
    // once.
    countingToStart_ = now < start;
    CountDown();
    RefreshEventButton();
    return;
  }
}

bool EventManager::isStartEvent() const {
  const DateTime now = TimeSystem::GetCurTime();
  return current_opend_event_idx != -1 && startDate <= now && now < endDate;
}

void EventManager::Update() {
  if (!isInit) return;
  if (!SecondHasPassed(deltaTime)) return;

  if (current_opend_event_idx < 0) return CheckOpenEvent();
  CountDown();
  // While the stage is changing the end is put off, not dropped: the index stays set, so the next
  // second tests again.
  if (TimeSystem::GetCurTime() > endDate && !StageIsChanging()) End();
}

void EventManager::CountDown() {
  const DateTime now = TimeSystem::GetCurTime();
  const bool toStart = now < startDate;
  EventTimeProperty.Set(((toStart ? startDate : endDate) - now).WholeSeconds());
  // The exchange stores the new phase and returns the old one, so the button is refreshed on the
  // tick where the notice turns into the running event, not on each tick.
  if (std::exchange(countingToStart_, toStart) != toStart) RefreshEventButton();
}

void EventManager::End() {
  // With the index cleared, the next tick looks for another event instead of ending this one
  // again.
  current_opend_event_idx = -1;
  RefreshEventButton();
  StartTask(ending_, WindEventUp());
}

}  // namespace cellworks
