#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

#include "app/GameRoot.h"
#include "damage/RoundTrip.h"
#include "damage/Trial.h"
#include "driver/Harness.h"
#include "driver/TempFolder.h"
#include "engine/core/Log.h"
#include "state/SaveReach.h"

namespace cellworks {
namespace {

struct SearchSettings {
  uint64_t seed = 0;
  uint64_t step = 1;
  int copies = 1000;
  int jobs = 4;
  std::string keep;
  bool roundTrip = false;
  bool everyKind = false;
  TrialSettings trial;
};

// The game's tables, but no clock: moments are the clock's to bring within their span.
struct ReachWithoutClock : SaveReach {
  DateTime Now() const override { return {}; }
};

// Reads each copy and saves it all back, as the game does, into another; returns the number of copies that
// read but were written back otherwise.
int RoundTrips(const std::vector<Damage>& damages, const UndamagedSave& undamaged, const std::string& work) {
  // The tables are those of a running game.
  Harness harness;
  harness.options.dataDir = work + "/tables";
  harness.Start();
  harness.UntilTrue([] { return GameRoot::Instance().IsInit(); }, "the game to load");
  const ReachWithoutClock reach;

  int read = 0;
  int changed = 0;
  // The game's own save, first: it reads, and is written back as it was.
  const std::string own = work + "/undamaged.db";
  std::filesystem::copy_file(undamaged.folder + "/MasterNew.db", own);
  const auto ownChanges = RoundTripChanges(own, reach);
  if (!ownChanges || !ownChanges->empty()) {
    ++changed;
    std::cout << fmt::format("the undamaged save: {}\n", ownChanges ? ownChanges->front() : "not read");
  }
  for (const Damage& damage : damages) {
    const std::string file = fmt::format("{}/{}.db", work, damage.seed);
    std::filesystem::copy_file(undamaged.folder + "/MasterNew.db", file);
    std::optional<std::vector<std::string>> changes;
    try {
      damage.Apply(file);
      changes = RoundTripChanges(file, reach);
    } catch (const std::exception& error) {
      changes = std::vector<std::string>{fmt::format("the copy could not be made: {}", error.what())};
    }
    for (const char* end : {"", ".trip", ".trip-wal", ".trip-shm", ".trip-journal"})
      std::filesystem::remove(file + end);
    if (!changes) continue;
    ++read;
    if (changes->empty()) continue;
    ++changed;
    std::cout << fmt::format("seed {}: {}: {}{}\n", damage.seed, damage.description, changes->front(),
                             changes->size() > 1 ? fmt::format(" (and {} more)", changes->size() - 1) : "");
  }
  harness.Quit();
  std::cout << fmt::format("{:>6}  read\n{:>6}  written back otherwise\n{:>6}  not read\n", read, changed,
                           damages.size() - read);
  return changed;
}

// Returns the number of copies that did what no copy may do.
int Search(const SearchSettings& run, const std::string& work) {
  const UndamagedSave undamaged = UndamagedSave::Make(work + "/undamaged");
  const std::string save = undamaged.folder + "/MasterNew.db";
  const SaveSchema schema = SaveSchema::Of(save);
  const auto size = static_cast<int64_t>(std::filesystem::file_size(save));
  std::vector<Damage> damages;
  damages.reserve(run.copies);
  for (int i = 0; i < run.copies; ++i)
    damages.push_back(Damage::Of(run.seed + i * run.step, schema, size, undamaged.beyondTheTables));
  // The seeds of six come in turn, and the last two of each six take the kinds in turn.
  for (uint64_t kind = 0; run.everyKind && kind < undamaged.beyondTheTables.size(); ++kind)
    damages.push_back(Damage::Of(kind / 2 * 6 + 4 + kind % 2, schema, size, undamaged.beyondTheTables));
  std::cout << fmt::format("{} columns in {} tables of {} bytes; {} copies on {} jobs\n",
                           schema.columns.size(), schema.tables.size(), size, damages.size(), run.jobs)
            << std::flush;
  if (run.roundTrip) return RoundTrips(damages, undamaged, work);

  std::atomic<size_t> next = 0;
  std::mutex mutex;
  std::map<Verdict, int> counts;
  const auto work_through = [&] {
    for (size_t i; (i = next++) < damages.size();) {
      const Damage& damage = damages[i];
      const std::string folder = fmt::format("{}/{}", work, damage.seed);
      Outcome outcome;
      try {
        outcome = RunTrial(undamaged, damage, folder, run.trial);
      } catch (const std::exception& error) {
        outcome = {Verdict::Crash, fmt::format("the copy could not be made: {}", error.what())};
      }
      const bool fine = outcome.verdict == Verdict::SameGame || outcome.verdict == Verdict::FailedRead;
      if (run.keep.empty()) {
        for (const char* end : {"", ".script", ".out"}) std::filesystem::remove_all(folder + end);
      }
      const std::lock_guard lock(mutex);
      ++counts[outcome.verdict];
      if (!fine) {
        std::cout << fmt::format("seed {}: {}: {}: {}\n", damage.seed, damage.description,
                                 NameOf(outcome.verdict), outcome.detail)
                  << std::flush;
      }
    }
  };
  std::vector<std::jthread> workers;
  workers.reserve(run.jobs);
  for (int i = 0; i < run.jobs; ++i) workers.emplace_back(work_through);
  workers.clear();

  int faults = 0;
  for (const auto& [verdict, count] : counts) {
    std::cout << fmt::format("{:>6}  {}\n", count, NameOf(verdict));
    if (verdict != Verdict::SameGame && verdict != Verdict::FailedRead) faults += count;
  }
  return faults;
}

}  // namespace
}  // namespace cellworks

int main(int argc, char** argv) try {
  using namespace cellworks;
  SearchSettings run;
  run.trial.driver =
      (std::filesystem::canonical("/proc/self/exe").parent_path() / "cellworks-driver").string();

  CLI::App app(
      "Plays damaged copies of a real save and checks that each is the same game, or a failed read that the "
      "player is told of and that leaves the file alone.");
  app.add_option("--seed", run.seed,
                 "The seed of the first copy; the seeds of the others follow by the step");
  app.add_option("--step", run.step, "Between the seeds of two copies [1]");
  app.add_option("--copies", run.copies, "How many [1000]")->check(CLI::PositiveNumber);
  app.add_option("--jobs", run.jobs, "Games at a time [4]")->check(CLI::PositiveNumber);
  app.add_option("--driver", run.trial.driver,
                 "The driver to play them with; by default the one beside this");
  app.add_option("--seconds", run.trial.seconds,
                 "Of processor time, or of real time without any, after which a game counts as hung [10]");
  app.add_option("--keep", run.keep, "A folder in which to keep the copies, with the output of each");
  app.add_flag("--every-kind", run.everyKind,
               "Also play the first case of each kind of damage that only the game's tables tell");
  app.add_flag(
      "--round-trip", run.roundTrip,
      "Rather than play them, save each copy that reads back into another and compare the two, cell by "
      "cell");
  CLI11_PARSE(app, argc, argv);

  log::SetPrintLevel(log::Level::Warn);
  const auto start = std::chrono::steady_clock::now();
  const TempFolder scratch;
  const std::string work = run.keep.empty() ? scratch.Path() : run.keep;
  std::filesystem::create_directories(work);
  const int faults = Search(run, work);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::cout << fmt::format("{} faults; {:.1f} s\n", faults, took.count());
  return faults == 0 ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << "cellworks-damage: " << error.what() << '\n';
  return 1;
}
