#include "Reception.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "FileLimit.h"
#include "LargeBuffers.h"
#include "Routes.h"

namespace cellworks::server {
namespace {

using namespace std::chrono_literals;

// A save holds its worker until its batch is synced, so there are many more workers than cores.
constexpr int kWorkers = 128;
// Descriptors beside the connections: the store's two for each worker that reads it, and a few of the
// writer and the process.
constexpr size_t kOtherFiles = 2 * kWorkers + 64;
// Even under a tight limit on files; past it, accepting waits for a connection to close.
constexpr size_t kFewestConnections = 64;
// The table of descriptors is made room for at the start up to so many, some 512 KB of the system's memory;
// beyond them it grows as connections come.
constexpr size_t kMostReserved = 64 << 10;
constexpr auto kHeaderTime = 5s;
constexpr auto kRequestTime = 30s;
constexpr auto kReplyTime = 30s;
// A reply of which its client takes nothing for this long is dropped.
constexpr auto kReplyStall = 5s;
// Grants leave room for what requests bring in before their room is granted: their headers and what comes
// with them.
constexpr size_t kMostBytesGranted = Reception::kMostBytesHeld - (32 << 20);
// A request that may hold no more than this is small, and goes before the others: some ten times the largest
// save that the game writes, so that no normal save waits for room behind large ones. Among the others the
// smaller request goes first, so that a load does not wait behind large saves.
constexpr size_t kSmallNeed = 2 << 20;
// What the others leave to the small, so that a normal save does not wait for the room that large ones hold.
constexpr size_t kKeptForSmall = 32 << 20;
// A request of no more than this is small: a load, or a save of some hundreds of KB. Its body is read as it
// comes, before its room is granted, so that one sent at once is seen whole; and the others leave room to the
// small whole ones, which thus never wait behind bodies that come slowly.
constexpr size_t kSmallRequest = 512 << 10;
constexpr size_t kKeptForWhole = 64 << 20;
// A body that is read must bring in this much a second, over each stretch of a few seconds, or its connection
// is closed, so that slow bodies cannot keep the room that others wait for. Far below what a phone sends.
constexpr size_t kLeastRate = 4 << 10;
constexpr auto kRateStretch = 3s;
// The receive buffer of a connection that waits for room and is not read, so that the system holds little of
// what it sends meanwhile; and the least that one has once it is read.
constexpr int kWaitingBuffer = 16 << 10;
constexpr size_t kLeastReadBuffer = 256 << 10;
// A request or reply larger than this is large. At most so many large requests are at work at once: enough to
// keep the store's one writer busy, few enough to leave the cores to the others.
constexpr size_t kLarge = 2 << 20;
constexpr int kLargeAtWork = 8;
// A request that may hold more than this is worked on among the large.
constexpr size_t kLargeNeed = 4 * kLarge;
// A request of no more than this may turn out to need more room than it was granted, a load of a large copy,
// and is then given again once it has that room; a larger one is answered as it is.
constexpr size_t kKeptToGiveAgain = 4 << 10;
// A connection idle this long makes room for one that waits for it.
constexpr auto kIdleToGiveWay = 1s;
// After the reply, to take what the client still sends, so that closing does not reset the connection.
constexpr auto kDrainTime = 2s;
// How often a connection whose reply is all sent looks whether its client has taken the rest of it from the
// system.
constexpr auto kLingerLook = 1s;
constexpr int kDrainTurns = 16;
constexpr auto kLongestWait = 1s;
// How soon the serving thread tries again to hand requests to the workers, or to take their replies, when a
// worker held their queues.
constexpr auto kHandAgain = 1ms;
// Before its room is granted, a request is read in steps of this much, so that what comes with its headers
// stays small.
constexpr size_t kHeaderStep = 4 << 10;
// What a connection reads or writes at most in one turn, so that large bodies and replies do not hold up the
// others.
constexpr size_t kMostMovedInTurn = 256 << 10;
// What a large request or reply moves in one turn, so that a turn among the few dozen of them that the bound
// lets in at once stays short.
constexpr size_t kLargeMovedInTurn = 64 << 10;
// The body may come in chunks, which take some room of their own.
constexpr size_t kLargestRequest = Routes::kLargestRequest + (256 << 10);
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// The slice that the serving thread, and a worker on a small request, ask of the scheduler: the least it
// gives. They run for well under a millisecond at a time, and with a short slice they are taken before the
// threads that run long, as a busy machine's other work or the workers building large replies, where with
// the usual one a turn preempted waited tens of milliseconds for its core. Their share of the cores is not
// raised. 0 asks for the usual slice.
constexpr uint64_t kShortSlice = 100'000;

// The system's own layout of what sched_setattr takes, of which the C library has no declaration.
struct SchedulingAttributes {
  uint32_t size = sizeof(SchedulingAttributes);
  uint32_t policy = SCHED_OTHER;
  uint64_t flags = 0;
  int32_t nice = 0;
  uint32_t priority = 0;
  // The slice, for the usual policy.
  uint64_t runtime = 0;
  uint64_t deadline = 0;
  uint64_t period = 0;
};

void AskSlice(uint64_t nanoseconds) {
  thread_local uint64_t asked = 0;
  if (asked == nanoseconds) return;
  asked = nanoseconds;
  // Another policy, or a nice value, that the server was started with stays.
  if (sched_getscheduler(0) != SCHED_OTHER) return;
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);
  if (errno != 0) return;
  SchedulingAttributes attributes{.nice = nice, .runtime = nanoseconds};
  // Where the system has no such slices, the thread keeps the usual one.
  syscall(SYS_sched_setattr, 0, &attributes, 0);
}

[[noreturn]] void Fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

int Listen(const std::string& host, int& port) {
  addrinfo hints{.ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
    throw std::runtime_error("cannot resolve that address");
  }
  const int listener = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int yes = 1;
  // A connection starts with a small receive buffer, which it keeps while it waits for room, so that the
  // system holds little of a body sent at once that is not read yet; one that is read gets a larger one.
  const int small = kWaitingBuffer;
  const bool bound = listener >= 0 && setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
                     setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &small, sizeof small) == 0 &&
                     bind(listener, found->ai_addr, found->ai_addrlen) == 0 &&
                     listen(listener, SOMAXCONN) == 0;
  freeaddrinfo(found);
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  if (!bound || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (listener >= 0) close(listener);
    throw std::runtime_error("cannot listen on that address and port");
  }
  const auto* inet = reinterpret_cast<const sockaddr_in*>(&address);
  port = ntohs(inet->sin_port);  // The port sits at the same place for both families.
  return listener;
}

// What a connection moves in one turn, for a request or reply of `size`.
size_t MovedInTurn(size_t size) {
  return size > kLarge ? kLargeMovedInTurn : kMostMovedInTurn;
}

// What the system still holds to send on `socket`, which its client has not taken.
size_t Unsent(int socket) {
  int bytes = 0;
  return ioctl(socket, SIOCOUTQ, &bytes) == 0 && bytes > 0 ? static_cast<size_t>(bytes) : 0;
}

void SetReceiveBuffer(int socket, int bytes) {
  setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

size_t TableSize(size_t asked) {
  const size_t files = RaiseFileLimit();
  const size_t room = std::max(files > kOtherFiles ? files - kOtherFiles : 0, kFewestConnections);
  return asked == 0 ? room : std::min(asked, room);
}

// Makes the process's table of descriptors hold `count` at once, or the most that it may open, with a copy of
// the open `descriptor` for a moment. The system grows that table as descriptors are opened, and in a process
// of many threads each growth waits until every core has passed a quiet point: when a crowd came, the serving
// thread's turn stalled for tens of milliseconds in accepting, and every request with it. It never shrinks.
void ReserveDescriptors(int descriptor, size_t count) {
  const int top = static_cast<int>(std::min({count, RaiseFileLimit(), kMostReserved})) - 1;
  if (top <= 0) return;
  const int held = fcntl(descriptor, F_DUPFD_CLOEXEC, top);
  if (held >= 0) close(held);
}

}  // namespace

Reception::Reception(const std::string& host, int& port, size_t mostConnections, Answer answer, Weigh weigh,
                     const std::function<void()>& prepare)
    : listener_(Listen(host, port)),
      wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      answer_(std::move(answer)),
      weigh_(std::move(weigh)),
      most_(TableSize(mostConnections)) {
  if (wake_ < 0) Fail("eventfd");
  ReserveDescriptors(listener_, most_ + kOtherFiles);
  releaser_ = std::thread([this] { Releases(); });
  for (int i = 0; i < kWorkers; ++i) {
    workers_.emplace_back([this, prepare] {
      prepare();
      Work();
    });
  }
}

Reception::~Reception() {
  {
    const std::scoped_lock lock(mutex_);
    ending_ = true;
  }
  ++queued_;
  queued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  {
    const std::scoped_lock lock(releaseMutex_);
    releaseEnding_ = true;
  }
  released_.notify_one();
  releaser_.join();
  for (const auto& [socket, connection] : connections_) close(socket);
  close(wake_);
  close(listener_);
}

void Reception::Work() {
  for (;;) {
    Job job;
    bool large = false;
    {
      std::unique_lock lock(mutex_);
      while (!ending_ && small_.empty() && (large_.empty() || largeAtWork_ >= kLargeAtWork)) {
        const uint32_t seen = queued_;
        lock.unlock();
        queued_.wait(seen);
        lock.lock();
      }
      if (ending_) return;
      large = small_.empty();
      auto& queue = large ? large_ : small_;
      job = std::move(queue.front());
      queue.pop_front();
      if (large) ++largeAtWork_;
    }
    AskSlice(large ? 0 : kShortSlice);
    // A small request may need more room than it was granted: it is then kept to be given again.
    size_t room = job.request.size() <= kKeptToGiveAgain ? job.room : SIZE_MAX;
    std::string kept = room == SIZE_MAX ? std::string() : job.request;
    std::optional<std::string> reply = answer_(std::move(job.request), room);
    {
      const std::scoped_lock lock(mutex_);
      if (reply) {
        replies_.emplace_back(job.socket, std::move(*reply));
      } else {
        regrants_.push_back({job.socket, std::move(kept), room});
      }
      if (large) --largeAtWork_;
    }
    // A large request may wait for the place just left.
    if (large) {
      ++queued_;
      queued_.notify_one();
    }
    const uint64_t one = 1;
    if (write(wake_, &one, sizeof one) < 0 && errno != EAGAIN) Fail("eventfd");
  }
}

void Reception::Serve() {
  AskSlice(kShortSlice);
  std::vector<pollfd> polled;
  for (;;) {
    Hand();
    const Clock::time_point now = Clock::now();
    Clock::time_point wakeAt = now + kLongestWait;
    if (!waiting_.empty() && !idle_.empty()) wakeAt = std::min(wakeAt, idle_.begin()->first + kIdleToGiveWay);
    if (!handing_.empty() || takeAgain_) wakeAt = std::min(wakeAt, now + kHandAgain);
    polled.clear();
    polled.push_back({wake_, POLLIN, 0});
    const bool accepting = !acceptPaused_ && HasRoom(now);
    polled.push_back({accepting ? listener_ : -1, POLLIN, 0});
    for (auto it = connections_.begin(); it != connections_.end();) {
      auto& [socket, connection] = *it++;
      if (connection.stage == Stage::Answering) continue;
      if (connection.deadline <= now && connection.stage != Stage::Closing) {
        connection.stage == Stage::Writing ? Drop(socket) : Close(socket);
        continue;
      }
      // One whose reply is all sent stays while its client takes the rest from the system.
      if (connection.deadline <= now && !Linger(socket, connection, now)) continue;
      wakeAt = std::min(wakeAt, connection.deadline);
      if (Measured(connection)) {
        if (now - connection.rateFrom >= kRateStretch) {
          if (connection.rateBytes < kLeastRate * std::chrono::seconds(kRateStretch).count()) {
            Close(socket);
            continue;
          }
          connection.rateFrom = now;
          connection.rateBytes = 0;
        }
        wakeAt = std::min(wakeAt, connection.rateFrom + kRateStretch);
      }
      // What one that waits for room still sends stays with the system, but for a small body.
      if (connection.waiting && !ReadsOn(connection)) continue;
      if (connection.stage == Stage::Closing && connection.drained) continue;
      polled.push_back(
          {socket, static_cast<short>(connection.stage == Stage::Writing ? POLLOUT : POLLIN), 0});
    }
    // A moment already past polls without waiting, where a negative wait would wait for ever.
    const auto wait =
        std::max<int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(wakeAt - now).count());
    if (poll(polled.data(), polled.size(), static_cast<int>(wait)) < 0 && errno != EINTR) Fail("poll");

    // A descriptor may have been closed meanwhile on the releasing thread.
    if (polled[0].revents) acceptPaused_ = false;
    if (polled[0].revents || takeAgain_) TakeReplies();
    for (size_t i = 2; i < polled.size(); ++i) {
      if (!polled[i].revents) continue;
      const auto found = connections_.find(polled[i].fd);
      if (found == connections_.end()) continue;
      Connection& connection = found->second;
      if (connection.stage == Stage::Reading) {
        Read(found->first, connection);
      } else if (connection.stage == Stage::Writing) {
        Write(found->first, connection);
      } else if (connection.stage == Stage::Closing) {
        Drain(found->first, connection);
      }
    }
    Relieve();
    Grant(Clock::now());
    // After the others, so that a descriptor closed to make room and taken again is not read for the old one.
    if (polled[1].revents) {
      Accept(now);
      Grant(Clock::now());
    }
  }
}

void Reception::Accept(Clock::time_point turn) {
  while (HasRoom(turn)) {
    const int socket = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (socket < 0) {
      // Out of descriptors: wait until a connection closes.
      acceptPaused_ = errno == EMFILE || errno == ENFILE;
      return;
    }
    if (connections_.size() >= most_) {
      const int place = GivesWay(turn);
      const Stage stage = connections_.at(place).stage;
      stage == Stage::Writing || (stage == Stage::Closing && Unsent(place) > 0) ? Drop(place) : Close(place);
    }
    const Clock::time_point now = Clock::now();
    connections_[socket] = {.accepted = now, .deadline = now + kHeaderTime, .progressed = now};
    reading_.emplace(now, socket);
    // A request mostly comes with its connection, and need not wait a turn for its first read.
    Read(socket, connections_.at(socket));
  }
}

int Reception::GivesWay(Clock::time_point turn) const {
  // Never one whose request is in a worker's hands.
  if (!reading_.empty() && reading_.begin()->first < turn) return reading_.begin()->second;
  if (!closing_.empty()) return closing_.begin()->second;
  // A reply gives way only once its client has taken nothing of it for a while: one still taken goes on, and
  // a request that comes back from a worker to wait for its room will give way sooner.
  for (const auto& [progressed, socket] : idle_) {
    if (progressed + kIdleToGiveWay > turn) break;
    if (connections_.at(socket).stage == Stage::Writing) return socket;
  }
  return -1;
}

void Reception::Read(int socket, Connection& connection) {
  std::array<char, 64 << 10> buffer;
  // The client may close its side once it has sent its request, and still wait for the reply.
  bool ended = false;
  bool moved = false;
  // Before its room is granted, a request brings in its headers and what comes with them, no more, but for a
  // small one.
  const size_t most = MovedInTurn(connection.size);
  for (size_t turn = 0; turn < most && (connection.granted || !connection.headed || ReadsOn(connection)) &&
                        !Whole(connection);) {
    const size_t room = std::min(connection.headed || connection.granted ? buffer.size() : kHeaderStep,
                                 kLargestRequest - connection.received.size());
    const ssize_t size = recv(socket, buffer.data(), room, 0);
    if (size == 0) {
      ended = true;
      break;
    }
    if (size < 0 && errno != EAGAIN && errno != EINTR) {
      Close(socket);
      return;
    }
    if (size < 0) break;
    connection.received.append(buffer.data(), static_cast<size_t>(size));
    connection.rateBytes += static_cast<size_t>(size);
    turn += static_cast<size_t>(size);
    connection.framed = connection.framing.Advance(connection.received);
    moved = true;
    if (!connection.headed && connection.framed != Framing::Stage::Headers) Headed(socket, connection);
  }
  if (moved) Stamp(socket, connection, Clock::now());
  Hold(connection, std::max(connection.held, connection.received.size()));

  const bool whole = Whole(connection);
  if (!whole && ended) {
    Close(socket);
    return;
  }
  // A small body read while it waits may now be whole, and go before the others.
  if (whole && connection.waiting && connection.rank != 0) Wait(socket, connection);
  if (whole && connection.granted) Dispatch(socket, connection);
}

void Reception::Headed(int socket, Connection& connection) {
  connection.headed = true;
  // Also while it waits for room: the client has sent it.
  connection.deadline = connection.accepted + kRequestTime;
  if (connection.framed == Framing::Stage::Body && connection.framing.WantsContinue()) {
    connection.continued = true;
    send(socket, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
  }
  // Chunks give no size beforehand, so they may take the largest.
  const size_t size = connection.framing.Size();
  connection.size = size == 0 ? kLargestRequest : std::min(size, kLargestRequest);
  const size_t most = weigh_(connection.received, connection.size);
  connection.need = std::max(most, connection.received.size());
  connection.rateFrom = Clock::now();
  connection.rateBytes = 0;
  if (ReadsOn(connection))
    SetReceiveBuffer(socket, static_cast<int>(std::max(connection.size, kLeastReadBuffer)));
  Wait(socket, connection);
}

void Reception::Wait(int socket, Connection& connection) {
  if (connection.waiting) waiting_.erase(WaitingEntry(socket, connection));
  connection.rank = Whole(connection) && connection.size <= kSmallRequest && connection.need <= kSmallNeed ? 0
                    : connection.need <= kSmallNeed                                                        ? 1
                                                    : 2;
  connection.waiting = true;
  waiting_.insert(WaitingEntry(socket, connection));
}

bool Reception::Whole(const Connection& connection) {
  return connection.framed == Framing::Stage::Whole || connection.received.size() >= kLargestRequest;
}

bool Reception::ReadsOn(const Connection& connection) {
  return connection.headed && !connection.granted && connection.size <= kSmallRequest && !Whole(connection);
}

bool Reception::Measured(const Connection& connection) {
  return connection.stage == Stage::Reading && connection.headed && !Whole(connection) &&
         (connection.granted || ReadsOn(connection));
}

void Reception::Dispatch(int socket, Connection& connection) {
  connection.stage = Stage::Answering;
  reading_.erase({connection.accepted, socket});
  idle_.erase({connection.progressed, socket});
  handing_.push_back({socket, std::move(connection.received), connection.need});
  Hand();
}

void Reception::Hand() {
  if (handing_.empty()) return;
  {
    const std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock) return;
    for (Job& job : handing_) (job.room > kLargeNeed ? large_ : small_).push_back(std::move(job));
  }
  for (size_t i = 0; i < handing_.size(); ++i) {
    ++queued_;
    queued_.notify_one();
  }
  handing_.clear();
}

void Reception::Grant(Clock::time_point now) {
  while (!waiting_.empty()) {
    const int socket = std::get<3>(*waiting_.begin());
    Connection& connection = connections_.at(socket);
    const size_t need = connection.need;
    const size_t most = kMostBytesGranted - (connection.rank > 0 ? kKeptForWhole : 0) -
                        (connection.rank > 1 ? kKeptForSmall : 0);
    // What requests bring in before their room is granted is kept within the bound by closing the oldest of
    // them, and keeps no grant waiting: a crowd of small bodies read as they come would otherwise leave no
    // room for the small whole ones.
    if (held_ - arriving_ + need > most) {
      if (MakeRoom(now)) continue;
      return;
    }
    waiting_.erase(waiting_.begin());
    connection.waiting = false;
    Hold(connection, 0);
    connection.granted = true;
    Hold(connection, need);
    // Read in place rather than grown by copies.
    if (const size_t size = connection.framing.Size(); size > 0) {
      connection.received.reserve(std::min(size, kLargestRequest));
    }
    if (!Whole(connection)) {
      SetReceiveBuffer(socket, static_cast<int>(std::max(connection.size, kLeastReadBuffer)));
    }
    connection.rateFrom = now;
    connection.rateBytes = 0;
    connection.progressed = now;
    idle_.emplace(now, socket);
    if (connection.framed == Framing::Stage::Whole || connection.received.size() >= kLargestRequest) {
      Dispatch(socket, connection);
    }
  }
}

bool Reception::MakeRoom(Clock::time_point now) {
  if (idle_.empty() || idle_.begin()->first + kIdleToGiveWay > now) return false;
  const int socket = idle_.begin()->second;
  connections_.at(socket).stage == Stage::Writing ? Drop(socket) : Close(socket);
  return true;
}

void Reception::Relieve() {
  // Only what requests bring in before their room is granted can take the total past the bound: past it, the
  // oldest of them give way.
  for (auto it = reading_.begin(); held_ > kMostBytesHeld && it != reading_.end();) {
    const int socket = it++->second;
    if (!connections_.at(socket).granted) Close(socket);
  }
}

void Reception::TakeReplies() {
  uint64_t count = 0;
  if (read(wake_, &count, sizeof count) < 0 && errno != EAGAIN) Fail("eventfd");
  std::vector<std::pair<int, std::string>> replies;
  std::vector<Job> regrants;
  {
    const std::unique_lock lock(mutex_, std::try_to_lock);
    takeAgain_ = !lock;
    if (takeAgain_) return;
    replies.swap(replies_);
    regrants.swap(regrants_);
  }
  for (Job& job : regrants) {
    // Whole, and waiting for the room that it needs. Like any request that waits, it gives way to a new
    // client when the table is full, who would otherwise wait until a large reply is built.
    Connection& connection = connections_.at(job.socket);
    connection.stage = Stage::Reading;
    reading_.emplace(connection.accepted, job.socket);
    connection.received = std::move(job.request);
    Hold(connection, 0);
    connection.granted = false;
    connection.need = job.room;
    Hold(connection, connection.received.size());
    Wait(job.socket, connection);
  }
  for (auto& [socket, reply] : replies) {
    Connection& connection = connections_.at(socket);
    // The client has had its word already.
    if (connection.continued && connection.framing.WantsContinue() && reply.starts_with(kContinue)) {
      reply.erase(0, kContinue.size());
    }
    const Clock::time_point now = Clock::now();
    connection.stage = Stage::Writing;
    connection.reply = std::move(reply);
    Hold(connection, connection.reply.size());
    connection.replyEnd = now + kReplyTime;
    connection.progressed = now;
    connection.deadline = std::min(connection.replyEnd, now + kReplyStall);
    idle_.emplace(now, socket);
    Write(socket, connection);
  }
}

void Reception::Write(int socket, Connection& connection) {
  bool moved = false;
  const size_t most = MovedInTurn(connection.reply.size());
  for (size_t turn = 0; turn < most && connection.sent < connection.reply.size();) {
    const size_t left = std::min(connection.reply.size() - connection.sent, most - turn);
    const ssize_t size = send(socket, connection.reply.data() + connection.sent, left, MSG_NOSIGNAL);
    if (size < 0 && (errno == EAGAIN || errno == EINTR)) break;
    if (size < 0) {
      Close(socket);
      return;
    }
    connection.sent += static_cast<size_t>(size);
    turn += static_cast<size_t>(size);
    moved = true;
  }
  const Clock::time_point now = Clock::now();
  if (connection.sent < connection.reply.size()) {
    if (moved) {
      Stamp(socket, connection, now);
      connection.deadline = std::min(connection.replyEnd, now + kReplyStall);
    }
    return;
  }
  shutdown(socket, SHUT_WR);
  idle_.erase({connection.progressed, socket});
  Hold(connection, 0);
  // Swapped for, not assigned over, which would keep the reply's buffer while the connection drains.
  Connection closing{.stage = Stage::Closing,
                     .deadline = now + kDrainTime,
                     .progressed = now,
                     .replyEnd = connection.replyEnd,
                     .unsent = Unsent(socket),
                     .unsentSince = now};
  std::swap(connection, closing);
  closing_.emplace(now, socket);
  if (closing.reply.size() > kLarge) Release(-1, std::move(closing.reply));
}

void Reception::Drain(int socket, Connection& connection) {
  std::array<char, 64 << 10> buffer;
  for (int turn = 0; turn < kDrainTurns; ++turn) {
    const ssize_t size = recv(socket, buffer.data(), buffer.size(), 0);
    if (size > 0) continue;
    if (size < 0 && (errno == EAGAIN || errno == EINTR)) return;
    // Its client has closed its side, but may still be taking the reply.
    if (size == 0 && Unsent(socket) > 0) {
      connection.drained = true;
    } else {
      Close(socket);
    }
    return;
  }
}

bool Reception::Linger(int socket, Connection& connection, Clock::time_point now) {
  const size_t unsent = Unsent(socket);
  if (unsent == 0) {
    Close(socket);
    return false;
  }
  if (unsent < connection.unsent) {
    connection.unsent = unsent;
    connection.unsentSince = now;
  }
  const Clock::time_point end = std::min(connection.replyEnd, connection.unsentSince + kReplyStall);
  if (end <= now) {
    Drop(socket);
    return false;
  }
  connection.deadline = std::min(end, now + kLingerLook);
  return true;
}

Reception::Waiting Reception::WaitingEntry(int socket, const Connection& connection) {
  return {connection.rank, connection.size, connection.accepted, socket};
}

void Reception::Hold(Connection& connection, size_t bytes) {
  held_ = held_ - connection.held + bytes;
  if (!connection.granted) arriving_ = arriving_ - connection.held + bytes;
  connection.held = bytes;
}

void Reception::Stamp(int socket, Connection& connection, Clock::time_point now) {
  if (idle_.erase({connection.progressed, socket}) > 0) idle_.emplace(now, socket);
  connection.progressed = now;
}

void Reception::Close(int socket) {
  const auto found = connections_.find(socket);
  const Connection& connection = found->second;
  reading_.erase({connection.accepted, socket});
  waiting_.erase(WaitingEntry(socket, connection));
  idle_.erase({connection.progressed, socket});
  closing_.erase({connection.progressed, socket});
  held_ -= connection.held;
  if (!connection.granted) arriving_ -= connection.held;
  // As for a large reply, when the system holds megabytes of one still to send.
  if (connection.reply.size() > kLarge || connection.unsent > kLarge) {
    Release(socket, std::move(found->second.reply));
  } else {
    close(socket);
  }
  connections_.erase(found);
  acceptPaused_ = false;
}

void Reception::Release(int socket, std::string buffer) {
  {
    const std::scoped_lock lock(releaseMutex_);
    if (socket >= 0) toClose_.push_back(socket);
    toFree_.push_back(std::move(buffer));
  }
  released_.notify_one();
}

void Reception::Releases() {
  std::vector<int> sockets;
  std::vector<std::string> buffers;
  for (;;) {
    {
      std::unique_lock lock(releaseMutex_);
      released_.wait(lock, [this] { return releaseEnding_ || !toClose_.empty() || !toFree_.empty(); });
      if (releaseEnding_ && toClose_.empty() && toFree_.empty()) return;
      sockets.swap(toClose_);
      buffers.swap(toFree_);
    }
    for (const int socket : sockets) close(socket);
    // Accepting may have waited for a descriptor.
    const uint64_t one = 1;
    if (!sockets.empty() && write(wake_, &one, sizeof one) < 0 && errno != EAGAIN) Fail("eventfd");
    sockets.clear();
    // A few are kept for the next large replies.
    for (std::string& buffer : buffers) large_buffers::Give(std::move(buffer));
    buffers.clear();
  }
}

void Reception::Drop(int socket) {
  const linger now{.l_onoff = 1, .l_linger = 0};
  setsockopt(socket, SOL_SOCKET, SO_LINGER, &now, sizeof now);
  Close(socket);
}

}  // namespace cellworks::server
