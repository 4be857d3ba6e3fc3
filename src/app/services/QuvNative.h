#pragma once

#include <span>
#include <string>

namespace cellworks {

// The game's bridge to the host system.
class QuvNative {
 public:
  static void AndroidLocalNotification(int notiId, double remainTime, std::string title, std::string context);
  static void ClearNotification(std::span<const int> pushIDs);
  static std::string getLocaleCode();
  // The orderly quit follows at the end of the frame.
  static void AndroidExit();
  // Opens the setting "store_url".
  static void OpenStorePage();

  // This host has no notification channels and no advertiser tracking.
  static void AndroidNotificationChannelCreate() {}
  static void SetAdvertiserTrackingEnabled(bool /*value*/) {}
  static void GoToTrackingSetting() {}
};

}  // namespace cellworks
