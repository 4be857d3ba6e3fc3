#include "Reception.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "FileLimit.h"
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
constexpr auto kHeaderTime = 5s;
constexpr auto kRequestTime = 30s;
constexpr auto kReplyTime = 30s;
// After the reply, to take what the client still sends, so that closing does not reset the connection.
constexpr auto kDrainTime = 2s;
constexpr int kDrainTurns = 16;
constexpr auto kLongestWait = 1s;
// The body may come in chunks, which take some room of their own.
constexpr size_t kLargestRequest = Routes::kLargestRequest + (256 << 10);
// What the requests still being read may hold in all. Past it the oldest give way, so that a crowd of slow
// senders of large bodies cannot take the memory.
constexpr size_t kMostBytesReading = size_t{512} << 20;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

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
  const bool bound = listener >= 0 && setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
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

size_t TableSize(size_t asked) {
  const size_t files = RaiseFileLimit();
  const size_t room = std::max(files > kOtherFiles ? files - kOtherFiles : 0, kFewestConnections);
  return asked == 0 ? room : std::min(asked, room);
}

}  // namespace

Reception::Reception(const std::string& host, int& port, size_t mostConnections, Answer answer)
    : listener_(Listen(host, port)),
      wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      answer_(std::move(answer)),
      most_(TableSize(mostConnections)) {
  if (wake_ < 0) Fail("eventfd");
  for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Work(); });
}

Reception::~Reception() {
  {
    const std::scoped_lock lock(mutex_);
    ending_ = true;
  }
  queued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  for (const auto& [socket, connection] : connections_) close(socket);
  close(wake_);
  close(listener_);
}

void Reception::Work() {
  for (;;) {
    std::pair<int, std::string> request;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [this] { return ending_ || !requests_.empty(); });
      if (ending_) return;
      request = std::move(requests_.front());
      requests_.pop_front();
    }
    std::string reply = answer_(std::move(request.second));
    {
      const std::scoped_lock lock(mutex_);
      replies_.emplace_back(request.first, std::move(reply));
    }
    const uint64_t one = 1;
    if (write(wake_, &one, sizeof one) < 0 && errno != EAGAIN) Fail("eventfd");
  }
}

void Reception::Serve() {
  std::vector<pollfd> polled;
  for (;;) {
    const Clock::time_point now = Clock::now();
    Clock::time_point wakeAt = now + kLongestWait;
    polled.clear();
    polled.push_back({wake_, POLLIN, 0});
    const bool accepting = !acceptPaused_ && HasRoom(now);
    polled.push_back({accepting ? listener_ : -1, POLLIN, 0});
    for (auto it = connections_.begin(); it != connections_.end();) {
      const auto& [socket, connection] = *it++;
      if (connection.stage == Stage::Answering) continue;
      if (connection.deadline <= now) {
        Close(socket);
        continue;
      }
      wakeAt = std::min(wakeAt, connection.deadline);
      polled.push_back(
          {socket, static_cast<short>(connection.stage == Stage::Writing ? POLLOUT : POLLIN), 0});
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wakeAt - now).count();
    if (poll(polled.data(), polled.size(), static_cast<int>(wait)) < 0 && errno != EINTR) Fail("poll");

    if (polled[0].revents) TakeReplies();
    for (size_t i = 2; i < polled.size(); ++i) {
      if (!polled[i].revents) continue;
      const auto found = connections_.find(polled[i].fd);
      if (found == connections_.end()) continue;
      Connection& connection = found->second;
      if (connection.stage == Stage::Reading) {
        Read(found->first, connection);
        while (readingBytes_ > kMostBytesReading && !reading_.empty()) Close(reading_.begin()->second);
      } else if (connection.stage == Stage::Writing) {
        Write(found->first, connection);
      } else if (connection.stage == Stage::Closing) {
        Drain(found->first);
      }
    }
    // After the others, so that a descriptor closed to make room and taken again is not read for the old one.
    if (polled[1].revents) Accept(now);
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
    // Never one whose request is whole: it waits for a worker, or has its reply under way.
    if (connections_.size() >= most_) Close(reading_.begin()->second);
    const Clock::time_point now = Clock::now();
    connections_[socket] = {.accepted = now, .deadline = now + kHeaderTime};
    reading_.emplace(now, socket);
  }
}

void Reception::Read(int socket, Connection& connection) {
  std::array<char, 64 << 10> buffer;
  // The client may close its side once it has sent its request, and still wait for the reply.
  bool ended = false;
  for (;;) {
    const ssize_t size = recv(socket, buffer.data(), buffer.size(), 0);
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
    readingBytes_ += static_cast<size_t>(size);
    if (connection.received.size() >= kLargestRequest) break;
  }

  const Framing::Stage stage = connection.framing.Advance(connection.received);
  if (stage == Framing::Stage::Body && !connection.continued) {
    connection.continued = true;
    connection.deadline = connection.accepted + kRequestTime;
    if (connection.framing.WantsContinue()) send(socket, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
  }
  if (stage != Framing::Stage::Whole && connection.received.size() < kLargestRequest) {
    if (ended) Close(socket);
    return;
  }

  connection.stage = Stage::Answering;
  reading_.erase({connection.accepted, socket});
  readingBytes_ -= connection.received.size();
  {
    const std::scoped_lock lock(mutex_);
    requests_.emplace_back(socket, std::move(connection.received));
  }
  queued_.notify_one();
}

void Reception::TakeReplies() {
  uint64_t count = 0;
  if (read(wake_, &count, sizeof count) < 0 && errno != EAGAIN) Fail("eventfd");
  std::vector<std::pair<int, std::string>> replies;
  {
    const std::scoped_lock lock(mutex_);
    replies.swap(replies_);
  }
  for (auto& [socket, reply] : replies) {
    Connection& connection = connections_.at(socket);
    // The client has had its word already.
    if (connection.continued && connection.framing.WantsContinue() && reply.starts_with(kContinue)) {
      reply.erase(0, kContinue.size());
    }
    connection.stage = Stage::Writing;
    connection.reply = std::move(reply);
    connection.deadline = Clock::now() + kReplyTime;
    Write(socket, connection);
  }
}

void Reception::Write(int socket, Connection& connection) {
  while (connection.sent < connection.reply.size()) {
    const ssize_t size = send(socket, connection.reply.data() + connection.sent,
                              connection.reply.size() - connection.sent, MSG_NOSIGNAL);
    if (size < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (size < 0) {
      Close(socket);
      return;
    }
    connection.sent += static_cast<size_t>(size);
  }
  shutdown(socket, SHUT_WR);
  connection = {.stage = Stage::Closing, .deadline = Clock::now() + kDrainTime};
}

void Reception::Drain(int socket) {
  std::array<char, 64 << 10> buffer;
  for (int turn = 0; turn < kDrainTurns; ++turn) {
    const ssize_t size = recv(socket, buffer.data(), buffer.size(), 0);
    if (size > 0) continue;
    if (size == 0 || (errno != EAGAIN && errno != EINTR)) Close(socket);
    return;
  }
}

void Reception::Close(int socket) {
  const auto found = connections_.find(socket);
  reading_.erase({found->second.accepted, socket});
  if (found->second.stage == Stage::Reading) readingBytes_ -= found->second.received.size();
  close(socket);
  connections_.erase(found);
  acceptPaused_ = false;
}

}  // namespace cellworks::server
