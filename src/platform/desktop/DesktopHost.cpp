/*
 * Serves the game's requests to the system through environment variables, SDL and child processes.
 * Notifications wait in a map by id until `ShowDueNotifications` is called and finds them due;
 * nothing here wakes up by itself, so the caller must use the returned time to call again.
 */
#include "platform/desktop/DesktopHost.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "engine/core/Log.h"

namespace cellworks::platform {

std::string DesktopHost::Language() const {
  // The order is that of POSIX precedence, and an empty variable counts as unset. "de_DE.UTF-8"
  // gives "de".
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* locale = std::getenv(variable);
    if (locale && *locale) return std::string(locale).substr(0, 2);
  }
  return {};
}

int DesktopHost::MemoryMegabytes() const {
  return SDL_GetSystemRAM();
}

void DesktopHost::Schedule(Notification notification) {
  const TimeSpan due = clock_.SinceStart() + TimeSpan::FromSeconds(notification.delaySeconds);
  Waiting& slot = waiting_[notification.id];
  slot = {std::move(notification), due};
}

void DesktopHost::ClearNotifications(std::span<const int> ids) {
  for (const int id : ids) waiting_.erase(id);
}

// With notifications due in 5 and 12 seconds it returns 5 seconds; with none left waiting it
// returns nothing.
std::optional<TimeSpan> DesktopHost::ShowDueNotifications() {
  std::optional<TimeSpan> next;
  for (auto entry = waiting_.begin(); entry != waiting_.end();) {
    const TimeSpan left = entry->second.due - clock_.SinceStart();
    if (left <= TimeSpan{}) {
      Show(std::move(entry->second.notification));
      // `erase` gives the entry after the removed one, so the loop must not step on as well.
      entry = waiting_.erase(entry);
    } else {
      if (!next || left < *next) next = left;
      ++entry;
    }
  }
  return next;
}

void DesktopHost::Show(Notification notification) {
  // Collects the senders that have ended, which would otherwise stay as zombies. `waitpid` gives 0
  // only for one still running, and that one is kept.
  std::erase_if(senders_, [](int sender) { return waitpid(sender, nullptr, WNOHANG) != 0; });

  // The argument array needs writable characters, hence local strings instead of literals.
  std::string program = "notify-send";
  std::string appName = "--app-name=Cellworks";
  // A title that begins with a dash is then not taken for an option.
  std::string endOfOptions = "--";
  const std::array<char*, 6> arguments{program.data(),           appName.data(),
                                       endOfOptions.data(),      notification.title.data(),
                                       notification.text.data(), nullptr};
  pid_t sender = 0;
  if (posix_spawnp(&sender, program.c_str(), nullptr, nullptr, arguments.data(), environ) == 0) {
    senders_.push_back(sender);
  }
}

bool DesktopHost::Share(const std::string& subject, const std::string& text) {
  return SDL_SetClipboardText((subject + '\n' + text).c_str()) == 0;
}

void DesktopHost::OpenInBrowser(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) log::Warn("{} could not be opened: {}", url, SDL_GetError());
}

}  // namespace cellworks::platform
