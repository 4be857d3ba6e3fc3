#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Framing.h"

namespace cellworks::server {

// Reads each request whole on one thread before a worker sees it, and writes each reply there, so that a
// slow client holds a socket but never a worker. A request has a few seconds for its headers and a bounded
// time in all, as has its reply; a connection that overstays is closed. One request for each connection.
class Reception {
 public:
  // The whole reply to the whole request; empty to close without one.
  using Answer = std::function<std::string(std::string request)>;

  // Listens on `host` and `port`, and sets `port` to the one taken. Throws `std::runtime_error`.
  Reception(const std::string& host, int& port, Answer answer);
  ~Reception();
  Reception(const Reception&) = delete;
  Reception& operator=(const Reception&) = delete;

  // Serves until a fault of the system.
  void Serve();

 private:
  using Clock = std::chrono::steady_clock;
  enum class Stage { Reading, Answering, Writing, Closing };
  struct Connection {
    Stage stage = Stage::Reading;
    Clock::time_point accepted;
    Clock::time_point deadline;
    std::string received;
    Framing framing;
    bool continued = false;
    std::string reply;
    size_t sent = 0;
  };

  void Work();
  void Accept();
  void Read(int socket, Connection& connection);
  void Write(int socket, Connection& connection);
  void Drain(int socket);
  void TakeReplies();
  void Close(int socket);

  int listener_ = -1;
  int wake_ = -1;
  bool acceptPaused_ = false;
  Answer answer_;
  std::map<int, Connection> connections_;

  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<std::pair<int, std::string>> requests_;
  std::vector<std::pair<int, std::string>> replies_;
  bool ending_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace cellworks::server
