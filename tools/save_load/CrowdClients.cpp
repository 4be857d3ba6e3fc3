#include "CrowdClients.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>

#include "Sockets.h"

namespace cellworks::load {
namespace {

using namespace std::chrono_literals;

// A wave that the server leaves unanswered this long is closed, and the next one opens.
constexpr auto kLongestWave = 10s;
// The receive buffer of a slow reader, so that the system takes little of its reply for it.
constexpr int kReaderBuffer = 4 << 10;

std::string Request(std::string_view path, std::string_view body) {
  return fmt::format(
      "POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: aaplication/json\r\n"
      "Content-Length: {}\r\n\r\n{}",
      path, body.size(), body);
}

std::string LoadOf(std::string_view userId) {
  return Request("/LoadUserData", fmt::format(R"({{"userid":"{}"}})", userId));
}

// A connection that is being made, without waiting for it.
int StartConnect(int port, int receiveBuffer = 0) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket < 0) return -1;
  if (receiveBuffer > 0) setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
      errno == EINPROGRESS) {
    return socket;
  }
  close(socket);
  return -1;
}

}  // namespace

std::vector<std::string> MissingLoads() {
  return {LoadOf("no-such-id")};
}

std::vector<std::string> PipelinedLoads() {
  return {LoadOf("no-such-id") + LoadOf("no-such-id-either"),
          Request("/SaveUserData", R"({"userid":"pipelined","saveDate":1,"binary":"AAAA"})") +
              LoadOf("pipelined")};
}

std::vector<std::string> MalformedRequests() {
  const std::string start = "POST /SaveUserData HTTP/1.1\r\n";
  std::string binary(1000, '\0');
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7919 % 251);
  return {
      "GET / HTTP/1.1\r\n\r\n",
      "\r\n\r\n",
      binary + "\r\n\r\n",
      start + "Content-Length: abc\r\n\r\n",
      start + "Content-Length: -5\r\n\r\n",
      start + "Content-Length: 99999999999999999999999\r\n\r\n{}",
      start + "Content-Length: 18446744073709551615\r\n\r\n{}",
      start + "Content-Length: 10\r\nContent-Length: 2\r\n\r\n{}",
      start + "Transfer-Encoding: chunked\r\n\r\nzz\r\n",
      start + "Transfer-Encoding: chunked\r\n\r\nffffffffffffffffffffffff\r\nab\r\n",
      start + "Transfer-Encoding: chunked\r\nContent-Length: 4\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
      start + "Expect: 100-continue\r\nContent-Length: 2\r\n\r\n{}",
      start + "X-Long: " + std::string(70 << 10, 'h') + "\r\n\r\n",
      start + "no colon here\r\n:\r\n\r\n",
      Request("/SaveUserData", R"({"userid":"x","saveDate":1,"binary":"A"})"),
      Request("/SaveUserData", R"({"userid":"x","saveDate":1e400,"binary":"AAAA"})"),
      Request("/LoadUserData", std::string(100'000, '[')),
      Request("/LoadUserData", R"({"userid":"\u0000\ud800"})"),
      Request("/Elsewhere", "{}"),
      "PUT /SaveUserData HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}",
      "POST /SaveUserData HTTP/9.9\r\nContent-Length: 2\r\n\r\n{}",
      "POST /LoadUserData\r\nContent-Length: 2\r\n\r\n{}",
  };
}

WaveClients::WaveClients(int port, int count, std::vector<std::string> requests, bool halfClose,
                         Clock::time_point end)
    : requests_(std::move(requests)),
      thread_([this, port, count, halfClose, end] { Run(port, count, halfClose, end); }) {}

std::pair<int, int> WaveClients::Wait() {
  thread_.join();
  return {made_, answered_};
}

void WaveClients::Run(int port, int count, bool halfClose, Clock::time_point end) {
  struct Client {
    int socket;
    const std::string* request;
    size_t sent = 0;
    bool answered = false;
  };
  std::array<char, 64 << 10> buffer;
  for (size_t next = 0; Clock::now() < end;) {
    std::vector<Client> clients;
    for (int i = 0; i < count; ++i) {
      if (const int socket = StartConnect(port); socket >= 0) {
        clients.push_back({socket, &requests_[next++ % requests_.size()]});
      }
    }
    made_ += static_cast<int>(clients.size());
    const Clock::time_point waveEnd = Clock::now() + kLongestWave;
    while (!clients.empty() && Clock::now() < waveEnd) {
      std::vector<pollfd> polled;
      for (const Client& client : clients) {
        const bool sending = client.sent < client.request->size();
        polled.push_back({client.socket, static_cast<short>(sending ? POLLOUT : POLLIN), 0});
      }
      if (poll(polled.data(), polled.size(), 100) <= 0) continue;
      for (size_t i = 0; i < clients.size(); ++i) {
        if (!polled[i].revents) continue;
        Client& client = clients[i];
        bool done = false;
        if (client.sent < client.request->size()) {
          const ssize_t size = send(client.socket, client.request->data() + client.sent,
                                    client.request->size() - client.sent, MSG_NOSIGNAL);
          if (size > 0) client.sent += static_cast<size_t>(size);
          done = size < 0 && errno != EAGAIN;
          if (client.sent == client.request->size() && halfClose) shutdown(client.socket, SHUT_WR);
        } else {
          const ssize_t size = recv(client.socket, buffer.data(), buffer.size(), 0);
          if (size > 0) client.answered = true;
          done = size == 0 || (size < 0 && errno != EAGAIN);
        }
        if (done) {
          answered_ += client.answered ? 1 : 0;
          close(client.socket);
          client.socket = -1;
        }
      }
      std::erase_if(clients, [](const Client& client) { return client.socket < 0; });
    }
    for (const Client& client : clients) close(client.socket);
  }
}

SlowReaders::SlowReaders(int port, int count, std::string userId, size_t step,
                         std::chrono::milliseconds every, Clock::time_point end)
    : userId_(std::move(userId)), thread_([=, this] { Run(port, count, step, every, end); }) {}

std::pair<int, int> SlowReaders::Wait() {
  thread_.join();
  return {whole_, cut_};
}

void SlowReaders::Run(int port, int count, size_t step, std::chrono::milliseconds every,
                      Clock::time_point end) {
  const std::string request = LoadOf(userId_);
  struct Reader {
    int socket;
    std::string head;
    // The size of the whole reply once its headers are in, and what came of it.
    size_t size = 0;
    size_t read = 0;
  };
  std::vector<Reader> readers;
  const auto open = [&] {
    const int socket = StartConnect(port, kReaderBuffer);
    if (socket < 0) return;
    pollfd polled{.fd = socket, .events = POLLOUT};
    if (poll(&polled, 1, 1000) == 1 &&
        send(socket, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
      readers.push_back({socket});
    } else {
      close(socket);
    }
  };
  for (int i = 0; i < count && Clock::now() < end; ++i) open();
  started_ = true;
  started_.notify_all();
  std::string buffer(step, '\0');
  for (Clock::time_point tick = Clock::now() + every; tick < end; tick += every) {
    std::this_thread::sleep_until(tick);
    size_t replaced = 0;
    std::erase_if(readers, [&](Reader& reader) {
      // A reset is seen at once, before what is still to be read.
      int error = 0;
      socklen_t length = sizeof error;
      if (getsockopt(reader.socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error != 0) {
        ++cut_;
        close(reader.socket);
        ++replaced;
        return true;
      }
      const ssize_t size = recv(reader.socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
      if (size > 0) {
        reader.read += static_cast<size_t>(size);
        if (reader.size == 0) {
          reader.head.append(buffer.data(), static_cast<size_t>(size));
          const size_t end = reader.head.find("\r\n\r\n");
          const size_t length = reader.head.find("Content-Length: ");
          if (end != std::string::npos && length != std::string::npos && length < end) {
            size_t body = 0;
            std::from_chars(reader.head.data() + length + 16, reader.head.data() + end, body);
            reader.size = end + 4 + body;
            reader.head.clear();
          }
        }
        return false;
      }
      ++(reader.size > 0 && reader.read >= reader.size ? whole_ : cut_);
      close(reader.socket);
      ++replaced;
      return true;
    });
    for (; replaced > 0 && Clock::now() < end; --replaced) open();
  }
  for (const Reader& reader : readers) close(reader.socket);
}

}  // namespace cellworks::load
