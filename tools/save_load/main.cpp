// Puts a save server on 127.0.0.1 under load: many clients that save and load at once, and, when asked,
// slow connections beside a client that saves now and then.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <optional>
#include <thread>

#include "Clients.h"
#include "SlowClients.h"
#include "save_server/FileLimit.h"

namespace {

using namespace cellworks::load;
using namespace std::chrono_literals;

constexpr auto kProbeEvery = 250ms;
// Descriptors beside those of the connections.
constexpr size_t kOtherFiles = 64;

void Print(const char* what, const Tally& tally) {
  fmt::print("{}: p50 {:.1f} ms, p99 {:.1f} ms, {} refused or unanswered\n", what, tally.Percentile(0.5),
             tally.Percentile(0.99), tally.refused);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Loads a save server on 127.0.0.1 and prints what its clients saw.");
  int port = 0;
  int clients = 200;
  int seconds = 30;
  int kilobytes = 94;
  int slow = 0;
  int stalled = 0;
  app.add_option("--port", port, "The server's port on 127.0.0.1")->required()->check(CLI::Range(1, 65535));
  app.add_option("--clients", clients, "Clients that save and load without pause")
      ->capture_default_str()
      ->check(CLI::Range(0, 10000));
  app.add_option("--seconds", seconds, "Length of the run")
      ->capture_default_str()
      ->check(CLI::Range(1, 3600));
  app.add_option("--kilobytes", kilobytes, "Size of a save")
      ->capture_default_str()
      ->check(CLI::Range(1, 3000));
  app.add_option("--slow", slow, "Connections that send one header line a second")
      ->capture_default_str()
      ->check(CLI::Range(0, 10000));
  app.add_option("--stalled", stalled, "Connections that send 3.5 MB of a 4 MB body at once, then nothing")
      ->capture_default_str()
      ->check(CLI::Range(0, 10000));
  CLI11_PARSE(app, argc, argv);
  // Every client and slow connection holds a socket.
  const size_t files = cellworks::server::RaiseFileLimit();
  if (const size_t needed = static_cast<size_t>(clients + slow + stalled) + kOtherFiles; files < needed) {
    fmt::print(stderr, "{} files may be open, and this run needs {}: raise the hard limit (ulimit -Hn)\n",
               files, needed);
    return 1;
  }

  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + std::chrono::seconds(seconds);
  std::optional<SlowClients> slowClients, stalledClients;
  if (stalled > 0) {
    stalledClients.emplace(port, stalled, end, true);
    stalledClients->WaitUntilStarted();
  }
  Tally probe;
  std::jthread prober;
  if (slow > 0) {
    slowClients.emplace(port, slow, end);
    slowClients->WaitUntilStarted();
    // A normal client that saves a few times a second beside the slow ones.
    prober = std::jthread([&] {
      const std::string base64 = RandomSave(kilobytes, 0xC0FFEE);
      while (Clock::now() < end) {
        Save(port, "load-probe", base64, probe);
        std::this_thread::sleep_for(kProbeEvery);
      }
    });
  }
  const Tally load = RunClients(port, clients, kilobytes, end);
  if (prober.joinable()) prober.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  if (clients > 0) {
    fmt::print(
        "{} clients, {} KB saves, {:.1f} s: {} requests ({:.1f} per second), {} saves ({:.1f} per second)\n",
        clients, kilobytes, elapsed, load.milliseconds.size() + static_cast<size_t>(load.refused),
        static_cast<double>(load.milliseconds.size()) / elapsed, load.saves,
        static_cast<double>(load.saves) / elapsed);
    Print("requests", load);
  }
  if (slowClients) {
    fmt::print("{} slow connections, {} closed by the server\n", slow, slowClients->Closed());
    Print("a normal save beside them", probe);
    fmt::print("slowest normal save, answered or not: {:.1f} ms\n", probe.slowest);
  }
  if (stalledClients)
    fmt::print("{} stalled connections, {} closed by the server\n", stalled, stalledClients->Closed());
  return 0;
}
