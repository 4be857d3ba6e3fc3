/*
 * Requests end up in public fields to be read back, while other fields, set beforehand, supply the
 * answers.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Host.h"

namespace cellworks::platform {

// A host that writes down what it is asked to do, and does none of it.
class RecordingHost : public Host {
 public:
  std::string Language() const override { return language; }
  int MemoryMegabytes() const override { return memoryMegabytes; }

  // Scheduling an id again replaces its earlier notification.
  void Schedule(Notification notification) override { notifications[notification.id] = notification; }
  void ClearNotifications(std::span<const int> ids) override {
    for (const int id : ids) notifications.erase(id);
  }
  bool Share(const std::string& /*subject*/, const std::string& text) override {
    // A share that fails leaves the clipboard as it was.
    if (shareSucceeds) clipboard = text;
    return shareSucceeds;
  }

  // Notifications, clipboard and links are kept from one run to the next.
  void BeginRun() {
    exitRequested_ = false;
    targetFrameRate = 60;
  }

  std::string language = "en";
  int memoryMegabytes = 4096;
  bool shareSucceeds = true;

  std::map<int, Notification> notifications;
  std::string clipboard;
  std::vector<std::string> links;

 private:
  void OpenInBrowser(const std::string& url) override { links.push_back(url); }
};

}  // namespace cellworks::platform
