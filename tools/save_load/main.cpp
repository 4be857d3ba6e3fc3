// Puts a save server on 127.0.0.1 under load: many clients that save and load at once, and, when asked,
// slow, stalled, trickling, large, unread or odd connections beside a client that saves and loads now and
// then.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <optional>
#include <thread>

#include "Clients.h"
#include "CrowdClients.h"
#include "HeavyClients.h"
#include "SlowClients.h"
#include "Sockets.h"
#include "save_server/FileLimit.h"

namespace {

using namespace cellworks::load;
using namespace std::chrono_literals;

constexpr auto kProbeEvery = 250ms;
constexpr auto kSampleEvery = 250ms;
// Descriptors beside those of the connections.
constexpr size_t kOtherFiles = 64;

void Print(const char* what, const Tally& tally) {
  fmt::print("{}: p50 {:.1f} ms, p99 {:.1f} ms, {} refused or unanswered\n", what, tally.Percentile(0.5),
             tally.Percentile(0.99), tally.refused);
}

// The peak resident memory of process `pid`, as its status gives it; empty when it cannot be read.
std::string PeakMemory(int pid) {
  std::ifstream status(fmt::format("/proc/{}/status", pid));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return line.substr(line.find_first_not_of(" \t", 6));
  }
  return {};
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
  // An option with its default shown and held within `least` and `most`.
  const auto ranged = [&app](const char* name, auto& value, const char* what, auto least, auto most) {
    app.add_option(name, value, what)->capture_default_str()->check(CLI::Range(least, most));
  };
  // A count of clients or connections of one kind.
  const auto crowd = [&ranged](const char* name, int& count, const char* what) {
    ranged(name, count, what, 0, 10000);
  };
  app.add_option("--port", port, "The server's port on 127.0.0.1")->required()->check(CLI::Range(1, 65535));
  crowd("--clients", clients, "Clients that save and load without pause");
  ranged("--seconds", seconds, "Length of the run", 1, 3600);
  ranged("--kilobytes", kilobytes, "Size of a save", 1, 3000);
  crowd("--slow", slow, "Connections that send one header line a second");
  crowd("--stalled", stalled, "Connections that send 3.5 MB of a 4 MB body at once, then nothing");
  int large = 0;
  int unread = 0;
  int serverPid = 0;
  crowd("--large", large, "Connections that each send one whole 3.9 MB save at once, at the start");
  crowd("--unread", unread, "Connections that ask to load a 3.9 MB save and never read the reply");
  int trickling = 0;
  int trickleKilobytes = 3500;
  size_t trickleBytes = 64 << 10;
  int trickleEvery = 500;
  crowd("--trickling", trickling,
        "Connections that send a save's headers at once, then its body a little at a time");
  ranged("--trickle-kilobytes", trickleKilobytes, "The size of a trickling body", 1, 4000);
  ranged("--trickle-bytes", trickleBytes, "What a trickling body sends at each step", 1, 4 << 20);
  ranged("--trickle-every", trickleEvery, "Milliseconds between two steps of a trickling body", 1, 60000);
  TrickleForm trickleForm = TrickleForm::Length;
  app.add_option("--trickle-form", trickleForm, "How a trickling body is framed")
      ->capture_default_str()
      ->transform(CLI::CheckedTransformer(
          std::map<std::string, TrickleForm>{{"length", TrickleForm::Length},
                                             {"chunks", TrickleForm::Chunks},
                                             {"endless-chunk", TrickleForm::EndlessChunk}}));
  size_t slowLineBytes = 0;
  ranged("--slow-line-bytes", slowLineBytes, "What a slow connection's header line carries beside its name",
         0, 1 << 20);
  int slowReaders = 0;
  int slowReadKilobytes = kLargeKilobytes;
  size_t readBytes = 1;
  int readEvery = 2000;
  crowd("--slow-readers", slowReaders, "Connections that ask to load a save and read its reply slowly");
  ranged("--slow-read-kilobytes", slowReadKilobytes, "The size of the save that slow readers load", 1, 2900);
  ranged("--read-bytes", readBytes, "What a slow reader takes of its reply at each step", 1, 4 << 20);
  ranged("--read-every", readEvery, "Milliseconds between two steps of a slow reader", 1, 60000);
  int bursts = 0;
  int pipelined = 0;
  int malformed = 0;
  int halfClosing = 0;
  crowd("--bursts", bursts, "Waves of connections opened at once that load an id without a copy");
  crowd("--pipelined", pipelined, "Waves of connections that each send two whole requests at once");
  crowd("--malformed", malformed, "Waves of connections that each send a malformed request");
  crowd("--half-closing", halfClosing,
        "Waves of connections that send the start of a request and close their sending side at once");
  app.add_option("--server-pid", serverPid, "The server's process, to give its peak memory at the end")
      ->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);
  // Every client and slow connection holds a socket.
  const size_t files = cellworks::server::RaiseFileLimit();
  if (const size_t needed = static_cast<size_t>(clients + slow + stalled + trickling + large + unread +
                                                slowReaders + bursts + pipelined + malformed + halfClosing) +
                            kOtherFiles;
      files < needed) {
    fmt::print(stderr, "{} files may be open, and this run needs {}: raise the hard limit (ulimit -Hn)\n",
               files, needed);
    return 1;
  }

  // Made, and stored for the unread connections, before the run, which they would otherwise take a part of.
  // As a large save, which a busy machine may take long to store.
  const std::string largeSave = large + unread > 0 ? RandomSave(kLargeKilobytes, 0x1A26E) : std::string();
  if (unread > 0 && !SendLargeSave(port, kUnreadId, largeSave)) {
    fmt::print(stderr, "the large save that the unread connections ask for could not be stored\n");
    return 1;
  }
  constexpr const char* kSlowReadId = "slow-read";
  if (slowReaders > 0 && !SendLargeSave(port, kSlowReadId, RandomSave(slowReadKilobytes, 0x5EAD))) {
    fmt::print(stderr, "the save that the slow readers ask for could not be stored\n");
    return 1;
  }
  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + std::chrono::seconds(seconds);
  // What the system holds for the sockets, at its peak, sampled beside the run.
  const int64_t retransmitted = Retransmitted();
  size_t peakTcp = 0;
  size_t peakUnread = 0;
  size_t lastTcp = 0;
  std::jthread sampler([&] {
    while (Clock::now() < end) {
      lastTcp = TcpMemory();
      peakTcp = std::max(peakTcp, lastTcp);
      peakUnread = std::max(peakUnread, UnreadByServer(port));
      std::this_thread::sleep_for(kSampleEvery);
    }
  });
  std::optional<SlowClients> slowClients, stalledClients;
  std::optional<UnreadClients> unreadClients;
  if (stalled > 0) {
    stalledClients.emplace(port, stalled, end, true);
    stalledClients->WaitUntilStarted();
  }
  if (unread > 0) unreadClients.emplace(port, unread, end).WaitUntilStarted();
  if (slow > 0) {
    slowClients.emplace(port, slow, end, false, slowLineBytes);
    slowClients->WaitUntilStarted();
  }
  std::optional<TricklingClients> tricklingClients;
  if (trickling > 0) {
    tricklingClients.emplace(port, trickling, static_cast<size_t>(trickleKilobytes) << 10, trickleBytes,
                             std::chrono::milliseconds(trickleEvery), end, trickleForm);
    tricklingClients->WaitUntilStarted();
  }
  std::optional<SlowReaders> slowReading;
  if (slowReaders > 0) {
    slowReading.emplace(port, slowReaders, kSlowReadId, readBytes, std::chrono::milliseconds(readEvery), end);
    slowReading->WaitUntilStarted();
  }
  std::optional<WaveClients> burstWaves, pipelinedWaves, malformedWaves, halfClosingWaves;
  if (bursts > 0) burstWaves.emplace(port, bursts, MissingLoads(), false, end);
  if (pipelined > 0) pipelinedWaves.emplace(port, pipelined, PipelinedLoads(), false, end);
  if (malformed > 0) malformedWaves.emplace(port, malformed, MalformedRequests(), false, end);
  if (halfClosing > 0) {
    halfClosingWaves.emplace(
        port, halfClosing,
        std::vector<std::string>{"P", "POST /SaveUserData HTTP/1.1\r\n",
                                 "POST /SaveUserData HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"userid\""},
        true, end);
  }
  std::optional<LargeClients> largeClients;
  if (large > 0) largeClients.emplace(port, large, largeSave);
  Tally probe, probeLoads;
  std::jthread prober;
  const bool probing = slow + stalled + trickling + large + unread + slowReaders + bursts + pipelined +
                           malformed + halfClosing >
                       0;
  if (probing) {
    // A normal client that saves a few times a second beside the others, and loads what it saved.
    prober = std::jthread([&] {
      const std::string base64 = RandomSave(kilobytes, 0xC0FFEE);
      while (Clock::now() < end) {
        if (Save(port, "load-probe", base64, probe)) Load(port, "load-probe", probeLoads);
        std::this_thread::sleep_for(kProbeEvery);
      }
    });
  }
  const Tally load = RunClients(port, clients, kilobytes, end);
  if (prober.joinable()) prober.join();
  sampler.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  if (clients > 0) {
    fmt::print(
        "{} clients, {} KB saves, {:.1f} s: {} requests ({:.1f} per second), {} saves ({:.1f} per second)\n",
        clients, kilobytes, elapsed, load.milliseconds.size() + static_cast<size_t>(load.refused),
        static_cast<double>(load.milliseconds.size()) / elapsed, load.saves,
        static_cast<double>(load.saves) / elapsed);
    Print("requests", load);
  }
  if (slowClients) fmt::print("{} slow connections, {} closed by the server\n", slow, slowClients->Closed());
  if (stalledClients)
    fmt::print("{} stalled connections, {} closed by the server\n", stalled, stalledClients->Closed());
  if (tricklingClients) {
    fmt::print("{} trickling uploads, {} closed or answered by the server\n", trickling,
               tricklingClients->Closed());
  }
  if (unreadClients)
    fmt::print("{} unread replies, {} closed by the server\n", unread, unreadClients->Closed());
  if (slowReading) {
    const auto [whole, cut] = slowReading->Wait();
    fmt::print("{} slow readers: {} replies read whole, {} cut off by the server\n", slowReaders, whole, cut);
  }
  for (const auto& [waves, what] :
       {std::pair{&burstWaves, "loads of an id without a copy"},
        std::pair{&pipelinedWaves, "pipelined connections"}, std::pair{&malformedWaves, "malformed requests"},
        std::pair{&halfClosingWaves, "half-closed requests"}}) {
    if (!*waves) continue;
    const auto [made, answered] = (*waves)->Wait();
    fmt::print("waves of {}: {} made, {} answered\n", what, made, answered);
  }
  if (largeClients) {
    const Tally saves = largeClients->Wait();
    fmt::print("{} large saves: {} stored, {} refused or unanswered, the last answered after {:.1f} s\n",
               large, saves.saves, saves.refused, saves.slowest / 1000);
  }
  if (probing) {
    Print("a normal save beside them", probe);
    fmt::print("slowest normal save, answered or not: {:.1f} ms\n", probe.slowest);
    Print("its load", probeLoads);
    fmt::print("slowest load, answered or not: {:.1f} ms\n", probeLoads.slowest);
  }
  fmt::print(
      "the system's TCP memory at its peak: {} MB, at the end: {} MB; unread by the server at its peak: {} "
      "MB; "
      "segments sent again: {}\n",
      peakTcp >> 20, lastTcp >> 20, peakUnread >> 20, Retransmitted() - retransmitted);
  if (serverPid > 0) {
    const std::string peak = PeakMemory(serverPid);
    fmt::print("the server's peak memory (VmHWM): {}\n", peak.empty() ? "not readable" : peak);
  } else if (probing) {
    fmt::print("give --server-pid for the server's peak memory\n");
  }
  return 0;
}
