#include "SlowClients.h"

#include <fmt/core.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "Sockets.h"

namespace cellworks::load {
namespace {

using namespace std::chrono_literals;

bool SendLine(int socket, const std::string& line) {
  return send(socket, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
         static_cast<ssize_t>(line.size());
}

// What the system holds for a stalled or trickling connection's sending side: a client on another machine
// keeps its unsent bytes there, so that what this machine holds is the server's.
constexpr int kSendBuffer = 64 << 10;

int ConnectSending(int port) {
  const int socket = Connect(port);
  if (socket >= 0) setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
  return socket;
}

// Of a body that the headers give as 4,000,000 bytes, the largest that a server takes.
constexpr size_t kStalledBodySize = 3'500'000;

// Sends what the socket takes now of `bytes` past `sent`, and moves `sent` on; false when it fails.
bool SendSome(int socket, std::string_view bytes, size_t& sent) {
  while (sent < bytes.size()) {
    const ssize_t size = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (size < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
    sent += static_cast<size_t>(size);
  }
  return true;
}

// Whether the server has closed the connection or said anything, which ends a request.
bool Ended(int socket) {
  char byte = 0;
  const ssize_t size = recv(socket, &byte, 1, MSG_DONTWAIT);
  return size >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
}

}  // namespace

SlowClients::SlowClients(int port, int count, Clock::time_point end, bool stalled, size_t lineBytes)
    : thread_([=, this] { Run(port, count, end, stalled, lineBytes); }) {}

int SlowClients::Closed() {
  thread_.join();
  return closed_;
}

void SlowClients::Run(int port, int count, Clock::time_point end, bool stalled, size_t lineBytes) {
  const std::string filler(lineBytes, 's');
  // A server that holds back from reading bodies leaves the rest with the sender, which goes on each second.
  const std::string start = stalled ? "POST /SaveUserData HTTP/1.1\r\nContent-Length: 4000000\r\n\r\n" +
                                          std::string(kStalledBodySize, 'x')
                                    : "POST /SaveUserData HTTP/1.1\r\n";
  // Each socket, and how much of the start it has sent.
  std::vector<std::pair<int, size_t>> sockets;
  for (int i = 0; i < count; ++i) {
    const int socket = stalled ? ConnectSending(port) : Connect(port);
    size_t sent = 0;
    if (socket >= 0 && SendSome(socket, start, sent)) {
      sockets.emplace_back(socket, sent);
    } else if (socket >= 0) {
      close(socket);
    }
  }
  closed_ = count - static_cast<int>(sockets.size());
  started_ = true;
  started_.notify_all();
  for (int line = 0; Clock::now() < end; ++line) {
    std::this_thread::sleep_for(1s);
    std::erase_if(sockets, [&](std::pair<int, size_t>& socket) {
      const bool goesOn = stalled
                              ? SendSome(socket.first, start, socket.second)
                              : SendLine(socket.first, fmt::format("X-Line-{}: slow{}\r\n", line, filler));
      if (!Ended(socket.first) && goesOn) return false;
      close(socket.first);
      ++closed_;
      return true;
    });
  }
  for (const auto& [socket, sent] : sockets) close(socket);
}

TricklingClients::TricklingClients(int port, int count, size_t bytes, size_t step,
                                   std::chrono::milliseconds every, Clock::time_point end, TrickleForm form)
    : thread_([=, this] { Run(port, count, bytes, step, every, end, form); }) {}

int TricklingClients::Closed() {
  thread_.join();
  return closed_;
}

void TricklingClients::Run(int port, int count, size_t bytes, size_t step, std::chrono::milliseconds every,
                           Clock::time_point end, TrickleForm form) {
  const std::string head = fmt::format(
      "POST /SaveUserData HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: aaplication/json\r\n{}\r\n\r\n",
      form == TrickleForm::Length ? fmt::format("Content-Length: {}", bytes) : "Transfer-Encoding: chunked");
  // `bytes` as they go on the wire.
  std::string body;
  if (form == TrickleForm::Length) {
    body.assign(bytes, 'x');
  } else if (form == TrickleForm::EndlessChunk) {
    body = "1" + std::string(bytes - 1, '0');
  } else {
    constexpr std::string_view kChunk = "1\r\nx\r\n";
    constexpr std::string_view kLast = "0\r\n\r\n";
    for (size_t i = 0; i < (bytes - std::min(bytes, kLast.size())) / kChunk.size(); ++i) body += kChunk;
    body += kLast;
  }
  // Each socket, and how much of its body it has sent.
  std::vector<std::pair<int, size_t>> sockets;
  const auto open = [&] {
    const int socket = ConnectSending(port);
    if (socket >= 0 && SendLine(socket, head)) {
      sockets.emplace_back(socket, 0);
    } else {
      if (socket >= 0) close(socket);
      ++closed_;
    }
  };
  for (int i = 0; i < count && Clock::now() < end; ++i) open();
  started_ = true;
  started_.notify_all();
  for (Clock::time_point tick = Clock::now() + every; tick < end; tick += every) {
    std::this_thread::sleep_until(tick);
    size_t replaced = 0;
    std::erase_if(sockets, [&](std::pair<int, size_t>& socket) {
      const bool done = socket.second == body.size();
      if (!done) {
        const std::string_view next(body.data(), std::min(body.size(), socket.second + step));
        if (!Ended(socket.first) && SendSome(socket.first, next, socket.second)) return false;
        ++closed_;
      } else if (!Ended(socket.first)) {
        return false;
      }
      close(socket.first);
      ++replaced;
      return true;
    });
    for (; replaced > 0 && Clock::now() < end; --replaced) open();
  }
  for (const auto& [socket, sent] : sockets) close(socket);
}

}  // namespace cellworks::load
