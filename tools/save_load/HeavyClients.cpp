#include "HeavyClients.h"

#include <fmt/core.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

#include "Sockets.h"

namespace cellworks::load {
namespace {

using namespace std::chrono_literals;

// Each waits this long at most for its answer, so that the run ends.
constexpr auto kLongestWait = 60s;

std::string RequestHead(const char* path, size_t length) {
  return fmt::format(
      "POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: aaplication/json\r\nContent-Length: {}\r\n\r\n",
      path, length);
}

bool SendAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t size = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (size <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(size));
  }
  return true;
}

}  // namespace

bool SendLargeSave(int port, const std::string& userId, const std::string& base64) {
  const int socket = Connect(port, std::chrono::duration_cast<std::chrono::seconds>(kLongestWait));
  if (socket < 0) return false;
  const std::string start = fmt::format(R"({{"userid":"{}","saveDate":1,"binary":")", userId);
  const std::string_view end = R"("})";
  const bool sent =
      SendAll(socket, RequestHead("/SaveUserData", start.size() + base64.size() + end.size())) &&
      SendAll(socket, start) && SendAll(socket, base64) && SendAll(socket, end);
  std::string reply;
  std::array<char, 4096> buffer;
  for (ssize_t size = 0; sent && (size = recv(socket, buffer.data(), buffer.size(), 0)) > 0;) {
    reply.append(buffer.data(), static_cast<size_t>(size));
  }
  close(socket);
  return reply.starts_with("HTTP/1.1 200") && reply.ends_with(R"({"result":1})");
}

LargeClients::LargeClients(int port, int count, const std::string& base64)
    : base64_(base64), tallies_(static_cast<size_t>(count)) {
  for (int i = 0; i < count; ++i) {
    threads_.emplace_back([this, port, i] {
      // At the lowest priority: a thousand of them sending at once would otherwise starve the normal client
      // whose times the run measures, and the server, which clients on other machines do not.
      setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
      Tally& tally = tallies_[static_cast<size_t>(i)];
      const Clock::time_point start = Clock::now();
      const bool saved = SendLargeSave(port, fmt::format("large-{}", i), base64_);
      const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      tally.slowest = milliseconds;
      tally.saves = saved ? 1 : 0;
      if (saved) {
        tally.milliseconds.push_back(milliseconds);
      } else {
        tally.refused = 1;
      }
    });
  }
}

Tally LargeClients::Wait() {
  threads_.clear();
  Tally total;
  for (const Tally& tally : tallies_) total.Add(tally);
  return total;
}

UnreadClients::UnreadClients(int port, int count, Clock::time_point end)
    : thread_([this, port, count, end] { Run(port, count, end); }) {}

void UnreadClients::WaitUntilStarted() const {
  started_.wait(false);
}

int UnreadClients::Closed() {
  thread_.join();
  return closed_;
}

void UnreadClients::Run(int port, int count, Clock::time_point end) {
  const std::string load = fmt::format(R"({{"userid":"{}"}})", kUnreadId);
  const std::string request = RequestHead("/LoadUserData", load.size()) + std::string(load);
  std::vector<int> sockets;
  for (int i = 0; i < count; ++i) {
    const int socket = Connect(port, 1s);
    if (socket >= 0 && SendAll(socket, request)) {
      sockets.push_back(socket);
    } else {
      ++closed_;
      if (socket >= 0) close(socket);
    }
  }
  started_ = true;
  started_.notify_all();
  while (Clock::now() < end) std::this_thread::sleep_for(100ms);
  for (const int socket : sockets) {
    closed_ += ClosedByServer(socket) ? 1 : 0;
    close(socket);
  }
}

}  // namespace cellworks::load
