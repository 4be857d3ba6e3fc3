#pragma once

#include <atomic>
#include <thread>

#include "Clients.h"

namespace cellworks::load {

// Connections that never finish their request: until `end` each sends one header line a second, or, when
// `stalled`, sends most of a large body at once and then nothing more.
class SlowClients {
 public:
  SlowClients(int port, int count, Clock::time_point end, bool stalled = false);

  // Once all are connected and have begun.
  void WaitUntilStarted() const { started_.wait(false); }
  // How many the server closed before the end; call it after `end`.
  int Closed();

 private:
  void Run(int port, int count, Clock::time_point end, bool stalled);

  std::atomic<bool> started_ = false;
  int closed_ = 0;
  std::jthread thread_;
};

}  // namespace cellworks::load
