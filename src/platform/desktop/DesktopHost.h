#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/Clock.h"
#include "platform/Host.h"

namespace cellworks::platform {

// A Linux desktop. Sharing copies to the clipboard, and notifications go through notify-send where that is
// installed.
class DesktopHost : public Host {
 public:
  explicit DesktopHost(const Clock& clock) : clock_(clock) {}

  std::string Language() const override;
  int MemoryMegabytes() const override;
  void Schedule(Notification notification) override;
  void ClearNotifications(std::span<const int> ids) override;
  bool Share(const std::string& subject, const std::string& text) override;

  // Shows the notifications whose time has come, and returns the time until the next one.
  std::optional<TimeSpan> ShowDueNotifications();

 private:
  struct Waiting {
    Notification notification;
    TimeSpan due;
  };

  void OpenInBrowser(const std::string& url) override;
  void Show(Notification notification);

  const Clock& clock_;
  std::map<int, Waiting> waiting_;
  // The process ids of the notify-send runs that have not been seen to end.
  std::vector<int> senders_;
};

}  // namespace cellworks::platform
