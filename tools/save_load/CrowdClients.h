#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Clients.h"

namespace cellworks::load {

// Waves of connections without pause until `end`: `count` of them opened at once, each sends one of
// `requests` in turn (shutting its sending side at once after it, when `halfClose`), and reads until the
// server closes, then all are closed and the next wave opens.
class WaveClients {
 public:
  WaveClients(int port, int count, std::vector<std::string> requests, bool halfClose, Clock::time_point end);

  // How many connections were made, and how many of them were answered with a reply of any kind; call it
  // after `end`.
  std::pair<int, int> Wait();

 private:
  void Run(int port, int count, bool halfClose, Clock::time_point end);

  std::vector<std::string> requests_;
  int made_ = 0;
  int answered_ = 0;
  std::jthread thread_;
};

// Requests of the waves: a load of an id that has no copy; two whole loads sent at once on one connection;
// malformed requests of many kinds.
std::vector<std::string> MissingLoads();
std::vector<std::string> PipelinedLoads();
std::vector<std::string> MalformedRequests();

// Loads whose replies are read slowly: until `end`, `count` connections with a small receive buffer each ask
// for the copy of `userId` and take `step` bytes of the reply every `every`, one replaced by a new one once
// the server closes it.
class SlowReaders {
 public:
  SlowReaders(int port, int count, std::string userId, size_t step, std::chrono::milliseconds every,
              Clock::time_point end);

  void WaitUntilStarted() const { started_.wait(false); }
  // How many replies were read whole, and how many were cut off by the server; call it after `end`.
  std::pair<int, int> Wait();

 private:
  void Run(int port, int count, size_t step, std::chrono::milliseconds every, Clock::time_point end);

  std::string userId_;
  std::atomic<bool> started_ = false;
  int whole_ = 0;
  int cut_ = 0;
  std::jthread thread_;
};

}  // namespace cellworks::load
