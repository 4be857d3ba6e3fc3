#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "Framing.h"

namespace cellworks::server {

// Reads each request whole on one thread before a worker sees it, and writes each reply there, so that a
// slow client holds a socket but never a worker. A request has a few seconds for its headers and a bounded
// time in all, as has its reply, which is dropped besides when its client takes none of it for a few
// seconds; a connection that overstays is closed. One request for each connection, which the client may
// half-close once it has sent it.
//
// All that the connections hold counts against one bound: what a request has brought in; once its headers
// are in, the most that reading and answering it may hold, until its reply is under way; then the reply.
// A body is read only once that fits, but for a small one, which is read as it comes: small whole requests
// first, which room is kept for, then those that hold little, then the smaller request, then the older. One
// that waits for room and is not read keeps a small receive buffer, so that the system holds little for it.
// While one waits, the connections that have taken or given nothing for a second make room, the longest idle
// first. A body that is read and comes slower than a least rate is closed. Large requests and replies move
// less in a turn than small ones, and only a few large requests are worked on at once. The serving thread,
// and a worker on a small request, ask the scheduler for its shortest slice, so that a busy machine does not
// keep them long from their cores.
class Reception {
 public:
  // The whole reply to the whole request; empty to close without one. `room` is what the request was granted;
  // when answering it would take more, as a load of a large copy does, nothing, and `room` set to what it
  // needs: the request is then granted that and given again.
  using Answer = std::function<std::optional<std::string>(std::string request, size_t& room)>;
  // The most that answering a request may hold at once, from its first bytes and its whole size.
  using Weigh = std::function<size_t(std::string_view start, size_t size)>;

  // What the connections may hold in all. With the process's own needs it stays well under a gigabyte.
  static constexpr size_t kMostBytesHeld = size_t{512} << 20;

  // Listens on `host` and `port`, and sets `port` to the one taken. Throws `std::runtime_error`. Raises the
  // limit on open files, and keeps at most as many connections open as it leaves room for, or as
  // `mostConnections` when that is fewer and not 0. When all are taken, a new client takes the place of the
  // oldest connection that has not finished its request, so that slow clients cannot lock the others out;
  // failing that, of one whose reply is all sent, or of the reply that has gone longest untaken.
  // `prepare` runs on each worker as it starts, before it takes a request, so that what a worker sets up for
  // its first request does not come on all of them at once, when a crowd arrives.
  Reception(const std::string& host, int& port, size_t mostConnections, Answer answer, Weigh weigh,
            const std::function<void()>& prepare);
  ~Reception();
  Reception(const Reception&) = delete;
  Reception& operator=(const Reception&) = delete;

  // Serves until a fault of the system.
  void Serve();

 private:
  using Clock = std::chrono::steady_clock;
  using Entry = std::pair<Clock::time_point, int>;
  enum class Stage { Reading, Answering, Writing, Closing };
  struct Connection {
    Stage stage = Stage::Reading;
    Clock::time_point accepted;
    Clock::time_point deadline;
    // When a byte last came in or went out.
    Clock::time_point progressed;
    // The latest that the reply may end.
    Clock::time_point replyEnd;
    std::string received;
    Framing framing;
    Framing::Stage framed = Framing::Stage::Headers;
    // Once its headers are in; and whether it was told to go on.
    bool headed = false;
    bool continued = false;
    // Its body is read: since when this stretch of its least rate runs, and what came in it.
    Clock::time_point rateFrom;
    size_t rateBytes = 0;
    // What counts against the bound for it.
    size_t held = 0;
    // Once its headers are in: its size, what it will hold, and whether that has been granted or waits for
    // room.
    size_t size = 0;
    size_t need = 0;
    bool granted = false;
    bool waiting = false;
    // Its place among those that wait: 0 small and whole, 1 holding little, 2 the others.
    int rank = 0;
    std::string reply;
    size_t sent = 0;
    // Once its reply is all sent: what the system still holds of it, since when, and whether its client has
    // closed its side.
    size_t unsent = 0;
    Clock::time_point unsentSince;
    bool drained = false;
  };

  void Work();
  void Accept(Clock::time_point turn);
  void Read(int socket, Connection& connection);
  void Headed(int socket, Connection& connection);
  void Wait(int socket, Connection& connection);
  void Dispatch(int socket, Connection& connection);
  // Moves the requests that wait to be handed into the workers' queues, unless a worker holds them: the
  // serving thread never waits for a worker, which a busy machine may keep from its core while it holds them.
  void Hand();
  void Grant(Clock::time_point now);
  bool MakeRoom(Clock::time_point now);
  void Relieve();
  // Whether it has come whole; whether its small body is read before its room is granted; whether its body
  // is read, and so must keep the least rate.
  static bool Whole(const Connection& connection);
  static bool ReadsOn(const Connection& connection);
  static bool Measured(const Connection& connection);
  void Write(int socket, Connection& connection);
  void Drain(int socket, Connection& connection);
  // Whether a connection whose reply is all sent stays, as its client has not yet taken from the system all
  // that it holds of the reply, and takes some within the time of a reply; otherwise it is closed, and reset
  // when the system holds some still, so that none of it stays there.
  bool Linger(int socket, Connection& connection, Clock::time_point now);
  void TakeReplies();
  void Hold(Connection& connection, size_t bytes);
  void Stamp(int socket, Connection& connection, Clock::time_point now);
  void Close(int socket);
  // Closes at once, and lets the system drop what it still holds to send.
  void Drop(int socket);
  // Hands a socket to close, or -1, and a buffer to free to the thread that does so.
  void Release(int socket, std::string buffer);
  void Releases();
  // The connection that gives way to a new client when the table is full, or -1. One taken since `turn` has
  // not been read, and keeps its place.
  int GivesWay(Clock::time_point turn) const;
  bool HasRoom(Clock::time_point turn) const { return connections_.size() < most_ || GivesWay(turn) >= 0; }

  int listener_ = -1;
  int wake_ = -1;
  bool acceptPaused_ = false;
  Answer answer_;
  Weigh weigh_;
  size_t most_;
  std::map<int, Connection> connections_;
  // Those still reading their request, oldest first.
  std::set<Entry> reading_;
  // Those whose headers are in and who wait for room: by rank, then the smaller request, then the older.
  using Waiting = std::tuple<int, size_t, Clock::time_point, int>;
  static Waiting WaitingEntry(int socket, const Connection& connection);
  std::set<Waiting> waiting_;
  // Those granted room that read their request or write their reply, the longest idle first.
  std::set<Entry> idle_;
  // Those whose reply is all sent, the earliest first.
  std::set<Entry> closing_;
  // What all hold, and what those of them hold whose room is not granted.
  size_t held_ = 0;
  size_t arriving_ = 0;

  std::mutex mutex_;
  // Counts what was queued, and what ended, for the workers to wait on: a signal of a condition variable may
  // wait for the threads that it woke before.
  std::atomic<uint32_t> queued_ = 0;
  // Whole requests for the workers, with their room: the small first, and only a few large ones at work at
  // once, so that decoding them and building their replies leaves the cores to the others.
  struct Job {
    int socket;
    std::string request;
    size_t room;
  };
  std::deque<Job> small_;
  std::deque<Job> large_;
  int largeAtWork_ = 0;
  std::vector<std::pair<int, std::string>> replies_;
  // Those that need more room than they were granted.
  std::vector<Job> regrants_;
  // Of the serving thread alone: whole requests not yet handed to the workers, and whether their replies are
  // still to be taken.
  std::vector<Job> handing_;
  bool takeAgain_ = false;
  bool ending_ = false;
  std::vector<std::thread> workers_;
  // Freeing a large reply, and closing a connection whose reply the system still holds megabytes of, take the
  // system a while, beside all the threads of the process: a thread of their own does them, so that the turns
  // stay short.
  std::mutex releaseMutex_;
  std::condition_variable released_;
  std::vector<int> toClose_;
  std::vector<std::string> toFree_;
  bool releaseEnding_ = false;
  std::thread releaser_;
};

}  // namespace cellworks::server
