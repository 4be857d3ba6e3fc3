#include <SQLiteCpp/Database.h>
#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "driver/TempFolder.h"
#include "engine/core/Text.h"
#include "platform/records/BackupStore.h"
#include "support/Process.h"

namespace cellworks {
namespace {

using namespace std::chrono_literals;

// The longest that the game waits for a reply. A sync may take a good part of it when the disk is busy.
constexpr auto kGameWait = 4s;

// The port of a server that has just said where it listens.
int PortOf(Process& server) {
  const std::string address(Words(server.ReadLine()).back());
  return std::stoi(address.substr(address.rfind(':') + 1));
}

// A save server on a store of its own, on a port that the system picks.
struct Served {
  explicit Served(const std::vector<std::string>& options = {})
      : server("cellworks-save-server", WithStore(folder, options)), port(PortOf(server)) {}
  static std::vector<std::string> WithStore(const TempFolder& folder,
                                            const std::vector<std::string>& options) {
    std::vector<std::string> arguments{"--port", "0", "--store", folder.File("store.db")};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return arguments;
  }
  TempFolder folder;
  Process server;
  int port;
};

// A client of the server on this machine that waits as long as the game does.
httplib::Client GameClient(int port) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(kGameWait);
  client.set_connection_timeout(kGameWait);
  return client;
}

std::string SaveBody(const std::string& userId, int64_t saveDate) {
  return fmt::format(R"({{"userid":"{}","saveDate":{},"binary":"{}"}})", userId, saveDate,
                     std::string(4000, 'A'));
}

// The game's save and then its load, each answered in full.
void SavesAndLoads(httplib::Client& client, int64_t saveDate) {
  const auto saved = client.Post("/SaveUserData", SaveBody("normal", saveDate), "aaplication/json");
  ASSERT_TRUE(saved) << "no reply to a save";
  EXPECT_EQ(saved->body, R"({"result":1})");
  const auto loaded = client.Post("/LoadUserData", R"({"userid":"normal"})", "aaplication/json");
  ASSERT_TRUE(loaded) << "no reply to a load";
  EXPECT_THAT(loaded->body, testing::HasSubstr(fmt::format(R"("saveDate":{})", saveDate)));
}

constexpr std::string_view kRequestStart = "POST /SaveUserData HTTP/1.1\r\nHost: 127.0.0.1\r\n";

// A connection whose reads wait `seconds` at most.
// `window`, when given, is the receive buffer, set before the connection so that it bounds what the system
// takes.
int Connect(int port, long seconds, int window = 0) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (window > 0) setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  const timeval wait{.tv_sec = seconds};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  return socket;
}

// A connection, as `Connect` gives, that has sent `start` of its request.
int ConnectAndSend(int port, long seconds, std::string_view start, int window = 0) {
  const int socket = Connect(port, seconds, window);
  send(socket, start.data(), start.size(), MSG_NOSIGNAL);
  return socket;
}

// A connection that has sent the start of a request and then waits.
int StartSlowRequest(int port) {
  return ConnectAndSend(port, 10, kRequestStart);
}

// Whether the server has closed the connection.
bool ClosedByServer(int socket) {
  char byte = 0;
  const ssize_t size = recv(socket, &byte, 1, 0);
  return size == 0 || (size < 0 && errno == ECONNRESET);
}

// Sends a whole request at once, closes the sending side after it when asked, and returns all that came
// back within the game's wait.
std::string Exchange(int port, std::string_view request, bool halfClose) {
  const int socket = Connect(port, kGameWait.count());
  send(socket, request.data(), request.size(), MSG_NOSIGNAL);
  if (halfClose) shutdown(socket, SHUT_WR);
  std::string reply;
  std::array<char, 4096> buffer;
  for (ssize_t size = 0; (size = recv(socket, buffer.data(), buffer.size(), 0)) > 0;) {
    reply.append(buffer.data(), static_cast<size_t>(size));
  }
  close(socket);
  return reply;
}

TEST(SaveServer, KeepsOneCopyForEachIdRefusesAllElseAndLogsNoId) {
  const TempFolder folder;
  // A store that an earlier server left open to others, with its log.
  const std::string store = folder.File("store.db");
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::ofstream{store + suffix};
    std::filesystem::permissions(store + suffix, std::filesystem::perms(0644));
  }
  Process server("cellworks-save-server", {"--port", "0", "--store", store});
  const std::string greeting = server.ReadLine();
  EXPECT_THAT(greeting, testing::HasSubstr("127.0.0.1"));
  httplib::Client client{std::string(Words(greeting).back())};
  const auto post = [&](const std::string& path, const std::string& body) {
    const auto reply = client.Post(path.c_str(), body, "aaplication/json");
    return reply ? reply->body : "no reply";
  };

  EXPECT_EQ(post("/SaveUserData", R"({"userid":"secret'","saveDate":1,"binary":"AAAA"})"), R"({"result":1})");
  EXPECT_EQ(post("/SaveUserData", R"({"userid":"secret'","saveDate":639000000000000001,"binary":"Zm8="})"),
            R"({"result":1})");

  const std::pair<std::string, std::string> refused[] = {
      {"/LoadUserData", R"({"userid":"other"})"},
      {"/LoadUserData", R"({"userid":"secret')"},
      {"/LoadUserData", R"({"userid":5})"},
      {"/LoadUserData", std::string(200'000, '[')},
      {"/Elsewhere", R"({"userid":"secret'"})"},
      {"/SaveUserData", R"({"userid":"secret'","saveDate":2})"},
      {"/SaveUserData", R"({"userid":"secret'","saveDate":"2","binary":"AAAA"})"},
      {"/SaveUserData", R"({"userid":"secret'","saveDate":2,"binary":"not base64"})"},
      {"/SaveUserData", R"({"userid":"","saveDate":2,"binary":"AAAA"})"},
      {"/SaveUserData",
       R"({"userid":"secret'","saveDate":2,"binary":")" + std::string(8 << 20, 'A') + R"("})"},
  };
  for (const auto& [path, body] : refused) {
    EXPECT_EQ(post(path, body), R"({"result":0})") << body.substr(0, 70);
  }

  EXPECT_EQ(post("/LoadUserData", R"({"userid":"secret'"})"),
            R"({"result":1,"items":{"binary":"Zm8=","saveDate":639000000000000001,"userid":"secret'"}})");
  // The ids are the keys to the copies: the store's files are for their user alone.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    EXPECT_EQ(static_cast<int>(std::filesystem::status(store + suffix).permissions()), 0600) << suffix;
  }
  server.Signal(SIGTERM);
  EXPECT_THAT(server.ReadAll(), testing::Not(testing::HasSubstr("secret")));
}

TEST(SaveServer, NoAcknowledgedSaveIsLostWhenTheServerIsKilled) {
  const TempFolder folder;
  const std::vector<std::string> arguments{"--port", "0", "--store", folder.File("store.db")};
  auto server = std::make_unique<Process>("cellworks-save-server", arguments);
  const int port = PortOf(*server);

  // Each client saves ever newer copies; the kill comes while they are at it.
  constexpr int kClients = 8;
  std::array<std::atomic<int64_t>, kClients> acknowledged{};
  std::atomic<bool> killed = false;
  std::vector<std::jthread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] {
      httplib::Client client("127.0.0.1", port);
      for (int64_t date = 1; !killed && date < 100'000; ++date) {
        const auto reply =
            client.Post("/SaveUserData", SaveBody(fmt::format("id{}", i), date), "aaplication/json");
        if (reply && reply->body == R"({"result":1})") acknowledged[i] = date;
      }
    });
  }
  for (const auto start = std::chrono::steady_clock::now();
       std::ranges::any_of(acknowledged, [](const auto& date) { return date < 20; });) {
    ASSERT_LT(std::chrono::steady_clock::now() - start, 60s);
    std::this_thread::sleep_for(1ms);
  }
  server->Signal(SIGKILL);
  killed = true;
  clients.clear();
  server = std::make_unique<Process>("cellworks-save-server", arguments);
  httplib::Client client("127.0.0.1", PortOf(*server));

  for (int i = 0; i < kClients; ++i) {
    const auto reply =
        client.Post("/LoadUserData", fmt::format(R"({{"userid":"id{}"}})", i), "aaplication/json");
    ASSERT_TRUE(reply);
    const auto items = nlohmann::json::parse(reply->body).at("items");
    // The save that was under way at the kill may have been kept too.
    EXPECT_THAT(items.at("saveDate").get<int64_t>(),
                testing::AnyOf(acknowledged[i].load(), acknowledged[i] + 1));
  }
}

TEST(SaveServer, KeepsItsLogSmallAndEveryCopyWhileSavesKeepComing) {
  Served served;
  const int port = served.port;
  // Some 400 MB of saves without a pause, while a reader loads one of them. A log that never starts again
  // holds them all.
  constexpr int kClients = 8;
  constexpr int kCopies = 12;
  const std::string binary(4'000'000, 'A');
  const auto body = [&](int client, int date) {
    return fmt::format(R"({{"userid":"id{}","saveDate":{},"binary":"{}"}})", client, date, binary);
  };
  std::vector<std::jthread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] {
      httplib::Client client("127.0.0.1", port);
      client.set_read_timeout(60s);
      for (int date = 1; date <= kCopies; ++date) {
        const auto reply = client.Post("/SaveUserData", body(i, date), "aaplication/json");
        EXPECT_TRUE(reply && reply->body == R"({"result":1})") << "save " << date << " of id" << i;
      }
    });
  }
  std::atomic<bool> saved = false;
  std::jthread reader([&] {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60s);
    while (!saved) {
      const auto reply = client.Post("/LoadUserData", R"({"userid":"id0"})", "aaplication/json");
      if (!reply || !reply->body.starts_with(R"({"result":1)")) continue;
      EXPECT_TRUE(nlohmann::json::parse(reply->body).at("items").at("binary") == binary) << "a torn copy";
    }
  });
  clients.clear();
  saved = true;
  reader.join();

  EXPECT_LT(std::filesystem::file_size(served.folder.File("store.db-wal")), size_t{192} << 20);
  httplib::Client client("127.0.0.1", port);
  for (int i = 0; i < kClients; ++i) {
    const auto reply =
        client.Post("/LoadUserData", fmt::format(R"({{"userid":"id{}"}})", i), "aaplication/json");
    ASSERT_TRUE(reply);
    const std::string expected = fmt::format(
        R"({{"result":1,"items":{{"binary":"{}","saveDate":{},"userid":"id{}"}}}})", binary, kCopies, i);
    EXPECT_TRUE(reply->body == expected) << "id" << i << ": " << reply->body.substr(0, 40);
  }
}

TEST(SaveServer, SlowRequestsHoldNoWorkerAndAreCutOff) {
  Served served;
  const int port = served.port;
  std::vector<int> slow;
  for (int i = 0; i < 64; ++i) slow.push_back(StartSlowRequest(port));

  // Well within the time that slow requests are given, and so within any wait behind them.
  httplib::Client client = GameClient(port);
  const auto saved = client.Post("/SaveUserData", SaveBody("normal", 7), "aaplication/json");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->body, R"({"result":1})");

  // One more header line a second does not keep a request alive.
  for (int second = 0; second < 3; ++second) {
    std::this_thread::sleep_for(1s);
    for (const int socket : slow) send(socket, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
  }
  for (const int socket : slow) {
    EXPECT_TRUE(ClosedByServer(socket)) << "still open";
    close(socket);
  }
}

// An upload that has sent its headers, and whose body is to come.
int StartUpload(int port, size_t size) {
  return ConnectAndSend(port, 10, fmt::format("{}Content-Length: {}\r\n\r\n", kRequestStart, size));
}

TEST(SaveServer, AnswersBesideTricklingBodiesAndClosesThoseTooSlow) {
  Served served;
  const int port = served.port;
  httplib::Client client = GameClient(port);
  const auto first = client.Post("/SaveUserData", SaveBody("normal", 7), "aaplication/json");
  ASSERT_TRUE(first);
  ASSERT_EQ(first->body, R"({"result":1})");

  // Large uploads at 128 KB/s, more than the room there is for large requests, and a save at 200 B/s.
  constexpr int kLarge = 40;
  std::vector<int> large(kLarge);
  std::ranges::generate(large, [port] { return StartUpload(port, 3'500'000); });
  const int slow = StartUpload(port, 100'000);
  std::jthread trickle([&](std::stop_token stop) {
    const std::string step(64 << 10, 'x');
    for (int tick = 0; tick < 40 && !stop.stop_requested(); ++tick) {
      for (const int socket : large) send(socket, step.data(), step.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      send(slow, step.data(), 100, MSG_NOSIGNAL | MSG_DONTWAIT);
      std::this_thread::sleep_for(500ms);
    }
  });
  std::this_thread::sleep_for(1s);

  // A whole request finds room whatever the bodies that come slowly hold.
  SavesAndLoads(client, 8);

  // The body below the least rate is closed within a few seconds; those above it go on.
  pollfd polled{.fd = slow, .events = POLLRDHUP};
  EXPECT_EQ(poll(&polled, 1, 10'000), 1) << "a body at 200 B/s still open after 10 s";
  const int open = static_cast<int>(std::ranges::count_if(large, [](int socket) {
    pollfd polled{.fd = socket, .events = POLLRDHUP};
    return poll(&polled, 1, 0) == 0;
  }));
  EXPECT_EQ(open, kLarge);
  trickle.request_stop();
  trickle.join();
  close(slow);
  std::ranges::for_each(large, close);
}

// Small bodies are read as they come, before their room is granted: whatever a crowd of them has brought in,
// within the bound, a small whole request finds room at once beside large bodies that hold what grants may.
TEST(SaveServer, AnswersBesideSmallBodiesThatComeAsTheyMay) {
  Served served;
  const int port = served.port;
  httplib::Client client = GameClient(port);
  // None is idle long enough to make room, nor finishes its body while the game waits.
  std::vector<int> large(40);
  std::ranges::generate(large, [port] { return StartUpload(port, 3'500'000); });
  std::vector<int> small(600);
  std::ranges::generate(small, [port] { return StartUpload(port, 500'000); });
  std::jthread trickle([&](std::stop_token stop) {
    const std::string step(64 << 10, 'x');
    for (int tick = 0; tick < 24 && !stop.stop_requested(); ++tick) {
      for (const int socket : large) send(socket, step.data(), step.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      for (const int socket : small) send(socket, step.data(), 4 << 10, MSG_NOSIGNAL | MSG_DONTWAIT);
      std::this_thread::sleep_for(500ms);
    }
  });
  // All of one byte, so that what the trickle sends between may go anywhere.
  const std::string start(200'000, 'x');
  for (const int socket : small) send(socket, start.data(), start.size(), MSG_NOSIGNAL);
  std::this_thread::sleep_for(1500ms);

  SavesAndLoads(client, 7);
  trickle.request_stop();
  trickle.join();
  std::ranges::for_each(large, close);
  std::ranges::for_each(small, close);
}

TEST(SaveServer, AnswersEachFramingAndKeepsOnlyWholeSaves) {
  constexpr int kTable = 8;
  struct Case {
    const char* what;
    std::string_view status;
    // Slow connections opened before, oldest first.
    int slow;
    bool length;
    bool halfClose;
    bool stored;
  };
  const Case cases[] = {
      {"a save half-closed once sent", "200", 0, true, true, true},
      {"a body without its length", "411", 0, false, false, false},
      {"a body that ends where the connection does", "411", 0, false, true, false},
      {"a save while slow connections fill the table", "200", kTable, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Served served{{"--most-connections", std::to_string(kTable)}};
    const int port = served.port;
    std::vector<int> slow(static_cast<size_t>(c.slow));
    std::ranges::generate(slow, [port] { return StartSlowRequest(port); });

    const std::string body = SaveBody("framed", 7);
    const std::string request =
        fmt::format("{}Content-Type: aaplication/json\r\n{}\r\n{}", kRequestStart,
                    c.length ? fmt::format("Content-Length: {}\r\n", body.size()) : "", body);
    const std::string reply = Exchange(port, request, c.halfClose);
    EXPECT_THAT(reply, testing::StartsWith(fmt::format("HTTP/1.1 {} ", c.status)));
    httplib::Client client("127.0.0.1", port);
    const auto loaded = client.Post("/LoadUserData", R"({"userid":"framed"})", "aaplication/json");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->body.starts_with(R"({"result":1)"), c.stored) << loaded->body;

    // The new clients took the places of the oldest slow ones; the newest waits on.
    if (slow.empty()) continue;
    EXPECT_TRUE(ClosedByServer(slow.front()));
    char byte = 0;
    EXPECT_EQ(recv(slow.back(), &byte, 1, MSG_DONTWAIT), -1);
    EXPECT_EQ(errno, EAGAIN);
    for (const int socket : slow) close(socket);
  }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The peak resident memory of a process, in kB.
size_t PeakKilobytes(int process) {
  std::ifstream status(fmt::format("/proc/{}/status", process));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stoul(line.substr(6));
  }
  return 0;
}

// Stores a copy of 4 MB under "large".
bool StoreLargeCopy(int port) {
  // Only the setup: a large copy's sync may take long on a busy disk.
  httplib::Client setup("127.0.0.1", port);
  setup.set_read_timeout(60s);
  const auto large = setup.Post(
      "/SaveUserData",
      fmt::format(R"({{"userid":"large","saveDate":1,"binary":"{}"}})", std::string(4'000'000, 'A')),
      "aaplication/json");
  return large && large->body == R"({"result":1})";
}

// A client that asks for the large copy and never reads it, with a small window so that its reply stays with
// the server.
int StartUnreadLoad(int port) {
  const std::string load = R"({"userid":"large"})";
  return ConnectAndSend(
      port, 60,
      fmt::format("{}Content-Length: {}\r\n\r\n{}", "POST /LoadUserData HTTP/1.1\r\n", load.size(), load),
      4096);
}

TEST(SaveServer, HoldsWhatItMayAndDropsRepliesThatAreNotTaken) {
  Served served;
  const int port = served.port;
  httplib::Client client = GameClient(port);
  ASSERT_TRUE(StoreLargeCopy(port));

  // All their replies at once would take more than the server may hold.
  std::vector<int> unread(120);
  std::ranges::generate(unread, [port] { return StartUnreadLoad(port); });

  std::this_thread::sleep_for(500ms);
  const auto saved = client.Post("/SaveUserData", SaveBody("normal", 7), "aaplication/json");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->body, R"({"result":1})");

  // A reply that its client takes nothing of is dropped within seconds of its start, not at the end of the
  // reply's time. The replies come in turn, as the room that they hold allows, and as fast as the machine
  // lets the server work: the wait ends once none has begun or closed for a minute.
  using Clock = std::chrono::steady_clock;
  std::vector<Clock::time_point> started(unread.size());
  std::vector<bool> closed(unread.size());
  double longest = 0;
  for (auto progressed = Clock::now();
       std::ranges::count(closed, false) > 0 && Clock::now() - progressed < 60s;) {
    std::vector<pollfd> polled;
    for (size_t i = 0; i < unread.size(); ++i) {
      const bool begun = started[i] != Clock::time_point();
      polled.push_back(
          {closed[i] ? -1 : unread[i], static_cast<short>(begun ? POLLRDHUP : POLLIN | POLLRDHUP), 0});
    }
    poll(polled.data(), polled.size(), 100);
    const auto now = Clock::now();
    for (size_t i = 0; i < unread.size(); ++i) {
      if ((polled[i].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) {
        closed[i] = true;
        progressed = now;
        if (started[i] != Clock::time_point()) {
          longest = std::max(longest, std::chrono::duration<double>(now - started[i]).count());
        }
      } else if ((polled[i].revents & POLLIN) != 0) {
        started[i] = now;
        progressed = now;
      }
    }
  }
  EXPECT_EQ(std::ranges::count(closed, false), 0) << "still open, with none begun or closed for 60 s";
  EXPECT_LT(longest, 12.0) << "seconds that a reply taken by none stayed open";
  std::ranges::for_each(unread, close);
  // The sanitizer's allocator keeps what is freed a while, so only a plain build shows what was held.
  if (!kSanitized) {
    EXPECT_LT(PeakKilobytes(served.server.Id()), size_t{1} << 20);
  }
}

// A reply small enough for the system to take whole is still the client's to take: one left with the system
// is reset within seconds, so that the system lets go of it rather than keep it for as long as its client
// stays.
TEST(SaveServer, ResetsRepliesLeftWithTheSystem) {
  Served served;
  const int port = served.port;
  httplib::Client client = GameClient(port);
  const auto saved = client.Post(
      "/SaveUserData",
      fmt::format(R"({{"userid":"small","saveDate":1,"binary":"{}"}})", std::string(128'000, 'A')),
      "aaplication/json");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->body, R"({"result":1})");
  const std::string load = R"({"userid":"small"})";
  const std::string request =
      fmt::format("POST /LoadUserData HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", load.size(), load);
  std::vector<int> unread(20);
  std::ranges::generate(unread, [&] { return ConnectAndSend(port, 20, request, 4096); });
  const auto end = std::chrono::steady_clock::now() + 15s;
  for (const int socket : unread) {
    pollfd polled{.fd = socket, .events = POLLRDHUP};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    EXPECT_EQ(poll(&polled, 1, static_cast<int>(std::max<int64_t>(0, left.count()))), 1)
        << "a reply left with the system still open after 15 s";
    EXPECT_NE(polled.revents & (POLLHUP | POLLERR), 0) << "closed without a reset";
  }
  std::ranges::for_each(unread, close);
}

// A load's reply is written straight from the stored copy: each copy comes back as the store itself answers,
// a large one whole, and those with bytes that JSON escapes, which no save puts there, as well: each byte at
// the edges of what goes as it is, early, late and past the first step of a read, or in a short copy.
TEST(SaveServer, LoadsEachCopyAsTheStoreItselfAnswers) {
  const TempFolder folder;
  const platform::BackupStore store(folder.File("store.db"));
  store.Prepare();
  std::vector<std::string> ids{"large", "normal", "escaped", "none"};
  platform::BackupStore::Keep(store.Open(), {.userId = "escaped", .saveDate = 3, .binary = "a\"b\\c\n\x01~"});
  using namespace std::string_literals;
  for (const std::string& bytes : {"\0"s, "\x1f"s, " "s, "\""s, "\\"s, "~"s, "\x7f"s, "\xc3\xa9"s}) {
    for (const size_t at : {size_t{0}, size_t{21}, size_t{65536 + 37}, size_t{70003}}) {
      std::string copy(70005, 'a');
      copy.replace(at, bytes.size(), bytes);
      ids.push_back(fmt::format("{:02x} at {}", static_cast<unsigned char>(bytes[0]), at));
      platform::BackupStore::Keep(store.Open(), {.userId = ids.back(), .saveDate = 4, .binary = copy});
    }
  }
  Process server("cellworks-save-server", {"--port", "0", "--store", folder.File("store.db")});
  const int port = PortOf(server);
  ASSERT_TRUE(StoreLargeCopy(port));
  httplib::Client client = GameClient(port);
  ASSERT_TRUE(client.Post("/SaveUserData", SaveBody("normal", 7), "aaplication/json"));

  for (const std::string& id : ids) {
    const std::string load = nlohmann::json{{"userid", id}}.dump();
    const auto loaded = client.Post("/LoadUserData", load, "aaplication/json");
    ASSERT_TRUE(loaded) << id;
    EXPECT_EQ(loaded->get_header_value("Content-Type"), "application/json") << id;
    EXPECT_EQ(loaded->body, store.Answer(platform::BackupStore::kLoadPath, load)) << id;
  }
}

// A full table of loads of a large copy, more than the server may build at once: a new client takes the place
// of one that waits for its room, rather than waiting for a large reply to be built and go untaken.
TEST(SaveServer, ANewClientFindsAPlaceBesideLoadsThatWaitForRoom) {
  constexpr int kTable = 64;
  Served served{{"--most-connections", std::to_string(kTable)}};
  const int port = served.port;
  ASSERT_TRUE(StoreLargeCopy(port));
  std::vector<int> unread(kTable);
  std::ranges::generate(unread, [port] { return StartUnreadLoad(port); });

  httplib::Client client = GameClient(port);
  const auto saved = client.Post("/SaveUserData", SaveBody("normal", 7), "aaplication/json");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->body, R"({"result":1})");
  // Closed before any of its reply was sent, where a reply that gave way would have begun.
  EXPECT_GE(std::ranges::count_if(unread,
                                  [](int socket) {
                                    char byte = 0;
                                    return recv(socket, &byte, 1, MSG_DONTWAIT) == 0;
                                  }),
            1);
  std::ranges::for_each(unread, close);
}

TEST(SaveServer, TheLoadToolCountsEveryRequestOfItsClients) {
  const TempFolder folder;
  Process server("cellworks-save-server", {"--port", "0", "--store", folder.File("store.db")});
  const std::string port = std::to_string(PortOf(server));
  Process load("cellworks-save-load", {"--port",         port, "--clients",    "4",
                                       "--kilobytes",    "4",  "--seconds",    "2",
                                       "--slow",         "2",  "--large",      "2",
                                       "--unread",       "2",  "--trickling",  "2",
                                       "--slow-readers", "2",  "--bursts",     "2",
                                       "--pipelined",    "2",  "--malformed",  "2",
                                       "--half-closing", "2",  "--server-pid", std::to_string(server.Id())});
  const std::string report = load.ReadAll();
  EXPECT_EQ(load.Wait(), 0);
  EXPECT_THAT(report, testing::ContainsRegex("4 clients, 4 KB saves, .* s: [1-9][0-9]* requests"));
  EXPECT_THAT(report, testing::HasSubstr("requests: p50"));
  EXPECT_THAT(report, testing::HasSubstr("2 slow connections"));
  EXPECT_THAT(report, testing::HasSubstr("2 large saves: 2 stored"));
  EXPECT_THAT(report, testing::HasSubstr("2 unread replies"));
  EXPECT_THAT(report, testing::HasSubstr("2 trickling uploads"));
  EXPECT_THAT(report, testing::HasSubstr("2 slow readers"));
  for (const char* waves : {"loads of an id without a copy", "pipelined connections", "malformed requests",
                            "half-closed requests"}) {
    EXPECT_THAT(report, testing::ContainsRegex(fmt::format("waves of {}: [1-9][0-9]* made", waves)));
  }
  EXPECT_THAT(report, testing::HasSubstr("its load: p50"));
  EXPECT_THAT(report, testing::ContainsRegex("peak memory \\(VmHWM\\): [0-9]+ kB"));
  EXPECT_THAT(report, testing::Not(testing::ContainsRegex("[1-9][0-9]* refused")));
}

}  // namespace
}  // namespace cellworks
