/*
 * Works out what the rooms earn while the player is away, and keeps the moments this depends on.
 * The leave time lives in the device preferences, under a key for each mode, and is cached in
 * memory after the first read. Boost and sharing times are part of the saved user records instead.
 */
#include <cmath>

#include "app/GameRoot.h"
#include "engine/core/Text.h"
#include "platform/Device.h"
#include "state/RoomLevels.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "world/BuffManager.h"

namespace cellworks {
namespace {

constexpr const char* loginTimeKey = "LoginTime_New";
constexpr const char* eventLoginTimeKey = "EventLoginTime_New";

platform::Preferences& Preferences() {
  return platform::Device::Instance().preferences;
}

const char* LeaveKey() {
  return GameRoot::isEventMode ? eventLoginTimeKey : loginTimeKey;
}

// A missing entry and text that is no number both give no time.
std::optional<DateTime> StoredLeaveTime(const char* key) {
  const auto ticks = ParseInt64(Preferences().GetString(key).value_or(""));
  return ticks ? DateTime::FromTicks(*ticks) : std::nullopt;
}

}  // namespace

BigInt UserDataSystem::GetOfflineValue(int timeSeconds) {
  BigInt itemValue;
  float lineSeconds = 0;
  for (const auto& [roomIdx, room] : CurRooms()) {
    const auto level = room.IsOpend ? BuffedRoomLevel(roomIdx, room.Level) : std::nullopt;
    if (!level) continue;
    lineSeconds += level->ProductionSpeed;
    // The end room adds its time to the line but no value. Rooms worth 10 and 20 that take 2 and 3
    // seconds, with an end room of 1 second, give 30 per 6 seconds, so 60 seconds earn 300.
    if (RoomTypeOf(roomIdx) != Config::E_END_ROOM) itemValue += level->ObjectValue;
  }
  // Without an open room that has a level there is no line, and the division below would be by
  // zero.
  if (lineSeconds == 0) return 0;
  return itemValue * Saturate32(std::floor(static_cast<float>(timeSeconds) / lineSeconds));
}

DateTime UserDataSystem::GetUserLastLoginTime() {
  DateTime& remembered = GameRoot::isEventMode ? EventLastLoginTime : LastLoginTime;
  // With nothing stored, the present is taken and remembered, so the first visit counts no time
  // away.
  if (!remembered.IsSet()) remembered = StoredLeaveTime(LeaveKey()).value_or(TimeSystem::GetCurTime());
  return remembered;
}

void UserDataSystem::SetUserLastLoginTime(DateTime time) {
  (GameRoot::isEventMode ? EventLastLoginTime : LastLoginTime) = time;
  Preferences().SetString(LeaveKey(), std::to_string(time.ticks));
}

void UserDataSystem::DeleteOfflineData() {
  Preferences().Delete(loginTimeKey);
}

void UserDataSystem::DeleteEventOfflineData() {
  Preferences().Delete(eventLoginTimeKey);
  // The cached time must go too, or the next event would count from the last one.
  EventLastLoginTime = {};
}

DateTime UserDataSystem::GetBoostEndTime() const {
  return GameRoot::isEventMode ? evtUserData.BoostEndTime : userData.BoostEndTime;
}

void UserDataSystem::SetBoostEndTime(DateTime time) {
  (GameRoot::isEventMode ? evtUserData.BoostEndTime : userData.BoostEndTime) = time;
  SaveCur(SaveDataType::UserData);
  // A time already past starts no boost, so the buffs are left alone.
  if (isInBoost()) GameRoot::Instance().BuffManager.RefreshAllBuffs();
}

bool UserDataSystem::isInBoost() const {
  return TimeSystem::GetCurTime() < GetBoostEndTime();
}

void UserDataSystem::SetSharedTime(DateTime time) {
  userData.LastSharedTime = time;
  Save(SaveDataType::UserData);
}

}  // namespace cellworks
