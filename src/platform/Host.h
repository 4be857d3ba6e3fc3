#pragma once

#include <span>
#include <string>

namespace cellworks::platform {

struct Notification {
  int id = 0;
  std::string title;
  std::string text;
  int delaySeconds = 0;
};

// The operating system around the game.
class Host {
 public:
  virtual ~Host() = default;

  // The first two letters of the locale.
  virtual std::string Language() const = 0;
  virtual int MemoryMegabytes() const = 0;

  // Replaces a waiting notification of the same id.
  virtual void Schedule(Notification notification) = 0;
  virtual void ClearNotifications(std::span<const int> ids) = 0;
  // Whether the player did share.
  virtual bool Share(const std::string& subject, const std::string& text) = 0;
  // Anything but an http or https address is refused.
  void OpenLink(const std::string& url);

  // Asks for the orderly quit, which follows at the end of the frame.
  void Exit() { exitRequested_ = true; }
  bool ExitRequested() const { return exitRequested_; }

  int targetFrameRate = 60;

 protected:
  virtual void OpenInBrowser(const std::string& url) = 0;

  bool exitRequested_ = false;
};

}  // namespace cellworks::platform
