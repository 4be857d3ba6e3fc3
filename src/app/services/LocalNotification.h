#pragma once

#include <string>

// Tells a player who is away that something is ready again: one notification for each row of `LocalPush`,
// always about the normal game.
namespace cellworks::LocalNotification {

void Init();
// Does nothing while the player's notification option is off.
void ScheduleAll();
// Schedules one notification, `remainTime` seconds from now.
void CallNotification(int pushID, double remainTime, std::string title, std::string context);
void ClearAll();

}  // namespace cellworks::LocalNotification
