#pragma once

#include <atomic>
#include <thread>

#include "Clients.h"

namespace cellworks::load {

// Connections that each send one header line a second until `end` and never finish their request.
class SlowClients {
 public:
  SlowClients(int port, int count, Clock::time_point end);

  // Once all are connected and have begun.
  void WaitUntilStarted() const { started_.wait(false); }
  // How many the server closed before the end; call it after `end`.
  int Closed();

 private:
  void Run(int port, int count, Clock::time_point end);

  std::atomic<bool> started_ = false;
  int closed_ = 0;
  std::jthread thread_;
};

}  // namespace cellworks::load
