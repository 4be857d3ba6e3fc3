#include "Sockets.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace cellworks::load {

int Connect(int port, std::chrono::seconds wait) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return -1;
  const timeval limit{.tv_sec = wait.count()};
  setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return socket;
  close(socket);
  return -1;
}

bool ClosedByServer(int socket) {
  pollfd polled{.fd = socket, .events = POLLRDHUP};
  return poll(&polled, 1, 0) > 0 && (polled.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

size_t TcpMemory() {
  // "TCP: inuse 5 orphan 0 tw 0 alloc 7 mem 3", the last in pages.
  std::ifstream stat("/proc/net/sockstat");
  for (std::string line; std::getline(stat, line);) {
    if (!line.starts_with("TCP:")) continue;
    const size_t at = line.find(" mem ");
    return at == std::string::npos ? 0 : std::stoul(line.substr(at + 5)) * static_cast<size_t>(getpagesize());
  }
  return 0;
}

size_t UnreadByServer(int port) {
  // Each line: "sl local_address rem_address st tx_queue:rx_queue ...", addresses and queues in hex.
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);
  size_t unread = 0;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues;
    fields >> slot >> local >> remote >> state >> queues;
    const size_t colon = local.find(':');
    if (colon == std::string::npos || std::stoi(local.substr(colon + 1), nullptr, 16) != port) continue;
    const size_t split = queues.find(':');
    if (split != std::string::npos) unread += std::stoul(queues.substr(split + 1), nullptr, 16);
  }
  return unread;
}

int64_t Retransmitted() {
  // Two lines start with "Tcp:": the names of the fields, then their values.
  std::ifstream snmp("/proc/net/snmp");
  std::string names, values;
  for (std::string line; std::getline(snmp, line);) {
    if (!line.starts_with("Tcp:")) continue;
    (names.empty() ? names : values) = line;
  }
  std::istringstream name(names), value(values);
  for (std::string field, number; name >> field && value >> number;) {
    if (field == "RetransSegs") return std::stoll(number);
  }
  return 0;
}

}  // namespace cellworks::load
