#include "SlowClients.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace cellworks::load {
namespace {

using namespace std::chrono_literals;

int Connect(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  if (socket >= 0 && connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    return socket;
  }
  if (socket >= 0) close(socket);
  return -1;
}

bool SendLine(int socket, const std::string& line) {
  return send(socket, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
         static_cast<ssize_t>(line.size());
}

// Of a body that the headers give as 4,000,000 bytes, the largest that a server takes.
constexpr size_t kStalledBodySize = 3'500'000;

// Waits for the socket to take all of it.
bool SendAll(int socket, const std::string& bytes) {
  for (size_t sent = 0; sent < bytes.size();) {
    const ssize_t size = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (size <= 0) return false;
    sent += static_cast<size_t>(size);
  }
  return true;
}

bool Begin(int socket, bool stalled) {
  if (!stalled) return SendLine(socket, "POST /SaveUserData HTTP/1.1\r\n");
  return SendAll(socket, "POST /SaveUserData HTTP/1.1\r\nContent-Length: 4000000\r\n\r\n" +
                             std::string(kStalledBodySize, 'x'));
}

// Whether the server has closed the connection or said anything, which ends a request.
bool Ended(int socket) {
  char byte = 0;
  const ssize_t size = recv(socket, &byte, 1, MSG_DONTWAIT);
  return size >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
}

}  // namespace

SlowClients::SlowClients(int port, int count, Clock::time_point end, bool stalled)
    : thread_([this, port, count, end, stalled] { Run(port, count, end, stalled); }) {}

int SlowClients::Closed() {
  thread_.join();
  return closed_;
}

void SlowClients::Run(int port, int count, Clock::time_point end, bool stalled) {
  std::vector<int> sockets;
  for (int i = 0; i < count; ++i) {
    const int socket = Connect(port);
    if (socket >= 0 && Begin(socket, stalled)) {
      sockets.push_back(socket);
    } else if (socket >= 0) {
      close(socket);
    }
  }
  closed_ = count - static_cast<int>(sockets.size());
  started_ = true;
  started_.notify_all();
  for (int line = 0; Clock::now() < end; ++line) {
    std::this_thread::sleep_for(1s);
    std::erase_if(sockets, [&](int socket) {
      if (!Ended(socket) && (stalled || SendLine(socket, fmt::format("X-Line-{}: slow\r\n", line)))) {
        return false;
      }
      close(socket);
      ++closed_;
      return true;
    });
  }
  for (const int socket : sockets) close(socket);
}

}  // namespace cellworks::load
