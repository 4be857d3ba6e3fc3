#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Framing.h"

namespace cellworks::server {

// Reads each request whole on one thread before a worker sees it, and writes each reply there, so that a
// slow client holds a socket but never a worker. A request has a few seconds for its headers and a bounded
// time in all, as has its reply; a connection that overstays is closed. One request for each connection,
// which the client may half-close once it has sent it.
class Reception {
 public:
  // The whole reply to the whole request; empty to close without one.
  using Answer = std::function<std::string(std::string request)>;

  // Listens on `host` and `port`, and sets `port` to the one taken. Throws `std::runtime_error`. Raises the
  // limit on open files, and keeps at most as many connections open as it leaves room for, or as
  // `mostConnections` when that is fewer and not 0. When all are taken, a new client takes the place of the
  // oldest connection that has not finished its request, so that slow clients cannot lock the others out.
  Reception(const std::string& host, int& port, size_t mostConnections, Answer answer);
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
  void Accept(Clock::time_point turn);
  void Read(int socket, Connection& connection);
  void Write(int socket, Connection& connection);
  void Drain(int socket);
  void TakeReplies();
  void Close(int socket);
  // Whether a new client may come in: a connection taken since `turn` has not been read, and keeps its place.
  bool HasRoom(Clock::time_point turn) const {
    return connections_.size() < most_ || (!reading_.empty() && reading_.begin()->first < turn);
  }

  int listener_ = -1;
  int wake_ = -1;
  bool acceptPaused_ = false;
  Answer answer_;
  size_t most_;
  std::map<int, Connection> connections_;
  // Those still reading their request, oldest first.
  std::set<std::pair<Clock::time_point, int>> reading_;
  // What they have received.
  size_t readingBytes_ = 0;

  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<std::pair<int, std::string>> requests_;
  std::vector<std::pair<int, std::string>> replies_;
  bool ending_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace cellworks::server
