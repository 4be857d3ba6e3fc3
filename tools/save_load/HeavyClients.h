#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "Clients.h"

namespace cellworks::load {

// Near the largest save that a server takes: 2,900 KB, some 3.9 MB as Base64.
constexpr int kLargeKilobytes = 2900;

// Sends a save of `base64` under `userId` at once, waits for the answer as long as a large save may take, and
// says whether the server stored it.
bool SendLargeSave(int port, const std::string& userId, const std::string& base64);

// `count` connections that each send one whole large save, `base64`, at once and wait for its answer.
class LargeClients {
 public:
  LargeClients(int port, int count, const std::string& base64);

  // Once all have their answer, or have waited for it as long as they may.
  Tally Wait();

 private:
  const std::string& base64_;
  std::vector<Tally> tallies_;
  std::vector<std::jthread> threads_;
};

// `count` connections that each ask to load a large save, `base64` stored first, and never read the reply,
// until `end`.
inline constexpr const char* kUnreadId = "unread";

class UnreadClients {
 public:
  // They ask for the copy of `kUnreadId`, which must be stored first.
  UnreadClients(int port, int count, Clock::time_point end);

  // Once all have asked.
  void WaitUntilStarted() const;
  // How many the server closed before the end; call it after `end`.
  int Closed();

 private:
  void Run(int port, int count, Clock::time_point end);

  std::atomic<bool> started_ = false;
  int closed_ = 0;
  std::jthread thread_;
};

}  // namespace cellworks::load
