#include "Clients.h"

#include <fmt/core.h>
#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>
#include <thread>

#include "platform/records/Base64.h"

namespace cellworks::load {
namespace {

using namespace std::chrono_literals;

constexpr const char* kHost = "127.0.0.1";
// Bounds each request, so that a stuck server ends the run.
constexpr auto kTimeout = 10s;

bool Post(int port, const char* path, const std::string& body, Tally& tally) {
  httplib::Client client(kHost, port);
  client.set_connection_timeout(kTimeout);
  client.set_read_timeout(kTimeout);
  client.set_write_timeout(kTimeout);
  const Clock::time_point start = Clock::now();
  const auto reply = client.Post(path, body, "aaplication/json");
  const bool success = reply && reply->status == 200 && reply->body.starts_with(R"({"result":1)");
  const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  tally.slowest = std::max(tally.slowest, milliseconds);
  if (success) {
    tally.milliseconds.push_back(milliseconds);
  } else {
    ++tally.refused;
  }
  return success;
}

}  // namespace

void Tally::Add(const Tally& other) {
  milliseconds.insert(milliseconds.end(), other.milliseconds.begin(), other.milliseconds.end());
  saves += other.saves;
  refused += other.refused;
  slowest = std::max(slowest, other.slowest);
}

double Tally::Percentile(double fraction) const {
  if (milliseconds.empty()) return 0;
  std::vector<double> sorted = milliseconds;
  const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size()))) - 1;
  const auto at = sorted.begin() + static_cast<std::ptrdiff_t>(std::min(rank, sorted.size() - 1));
  std::nth_element(sorted.begin(), at, sorted.end());
  return *at;
}

std::string RandomSave(int kilobytes, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(static_cast<size_t>(kilobytes) << 10, '\0');
  std::ranges::generate(bytes, [&random] { return static_cast<char>(random()); });
  return platform::EncodeBase64(bytes);
}

bool Save(int port, const std::string& userId, const std::string& base64, Tally& tally) {
  const std::string body = fmt::format(R"({{"userid":"{}","saveDate":1,"binary":"{}"}})", userId, base64);
  const bool saved = Post(port, "/SaveUserData", body, tally);
  tally.saves += saved ? 1 : 0;
  return saved;
}

bool Load(int port, const std::string& userId, Tally& tally) {
  return Post(port, "/LoadUserData", fmt::format(R"({{"userid":"{}"}})", userId), tally);
}

Tally RunClients(int port, int clients, int kilobytes, Clock::time_point end) {
  std::mutex mutex;
  Tally total;
  std::vector<std::jthread> threads;
  for (int i = 0; i < clients; ++i) {
    threads.emplace_back([&, i] {
      const std::string userId = fmt::format("load-{}", i);
      const std::string base64 = RandomSave(kilobytes, static_cast<uint32_t>(i));
      const std::string load = fmt::format(R"({{"userid":"{}"}})", userId);
      Tally own;
      while (Clock::now() < end) {
        if (Save(port, userId, base64, own) && Clock::now() < end) Post(port, "/LoadUserData", load, own);
      }
      const std::scoped_lock lock(mutex);
      total.Add(own);
    });
  }
  threads.clear();
  return total;
}

}  // namespace cellworks::load
