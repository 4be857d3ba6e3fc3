/*
 * Forwards the game's requests to the device's host object, keeping no state of its own. The calls
 * that reach it need the Device instance to exist.
 */
#include "app/services/QuvNative.h"

#include "engine/core/Log.h"
#include "engine/core/Saturate.h"
#include "platform/Device.h"

namespace cellworks {

using platform::Device;

void QuvNative::AndroidLocalNotification(int notiId, double remainTime, std::string title,
                                         std::string context) {
  // The host takes a 32-bit delay, so the seconds pass through Saturate32, not a plain cast.
  Device::Instance().host.Schedule({notiId, std::move(title), std::move(context), Saturate32(remainTime)});
}

void QuvNative::ClearNotification(std::span<const int> pushIDs) {
  Device::Instance().host.ClearNotifications(pushIDs);
}

std::string QuvNative::getLocaleCode() {
  std::string code = Device::Instance().host.Language();
  log::Info("cur Locale is {}", code);
  return code;
}

void QuvNative::AndroidExit() {
  Device::Instance().host.Exit();
}

void QuvNative::OpenStorePage() {
  Device& device = Device::Instance();
  device.host.OpenLink(device.settings.store_url);
}

}  // namespace cellworks
