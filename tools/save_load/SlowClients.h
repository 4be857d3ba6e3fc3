#pragma once

#include <atomic>
#include <thread>

#include "Clients.h"

namespace cellworks::load {

// Connections that never finish their request: until `end` each sends one header line of `lineBytes` a
// second, or, when `stalled`, sends most of a large body at once and then nothing more.
class SlowClients {
 public:
  SlowClients(int port, int count, Clock::time_point end, bool stalled = false, size_t lineBytes = 0);

  // Once all are connected and have begun.
  void WaitUntilStarted() const { started_.wait(false); }
  // How many the server closed before the end; call it after `end`.
  int Closed();

 private:
  void Run(int port, int count, Clock::time_point end, bool stalled, size_t lineBytes);

  std::atomic<bool> started_ = false;
  int closed_ = 0;
  std::jthread thread_;
};

// How a trickling body is framed: by its length; in chunks of one byte each; or as one chunk whose size line
// never ends.
enum class TrickleForm { Length, Chunks, EndlessChunk };

// Uploads that trickle: until `end`, `count` connections each send the headers of a save of `bytes` at once,
// then `step` bytes of its body every `every`. One that the server closes or answers is replaced by a new
// one, so that the crowd stays whole for the run.
class TricklingClients {
 public:
  TricklingClients(int port, int count, size_t bytes, size_t step, std::chrono::milliseconds every,
                   Clock::time_point end, TrickleForm form = TrickleForm::Length);

  // Once all are connected and have sent their headers.
  void WaitUntilStarted() const { started_.wait(false); }
  // How many the server closed or answered before their body was all sent; call it after `end`.
  int Closed();

 private:
  void Run(int port, int count, size_t bytes, size_t step, std::chrono::milliseconds every,
           Clock::time_point end, TrickleForm form);

  std::atomic<bool> started_ = false;
  int closed_ = 0;
  std::jthread thread_;
};

}  // namespace cellworks::load
