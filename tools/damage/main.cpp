#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

#include "damage/Trial.h"
#include "driver/TempFolder.h"
#include "engine/core/Log.h"

namespace cellworks {
namespace {

struct Run {
  uint64_t seed = 0;
  uint64_t step = 1;
  int copies = 1000;
  int jobs = 4;
  std::string keep;
  TrialSettings trial;
};

// Returns the number of copies that did what no copy may do.
int Search(const Run& run, const std::string& work) {
  const UndamagedSave undamaged = UndamagedSave::Make(work + "/undamaged");
  const std::string save = undamaged.folder + "/MasterNew.db";
  const SaveSchema schema = SaveSchema::Of(save);
  const auto size = static_cast<int64_t>(std::filesystem::file_size(save));
  std::vector<Damage> damages;
  damages.reserve(run.copies);
  for (int i = 0; i < run.copies; ++i)
    damages.push_back(Damage::Of(run.seed + i * run.step, schema, size, undamaged.beyondTheTables));
  std::cout << fmt::format("{} columns in {} tables of {} bytes; {} copies on {} jobs\n",
                           schema.columns.size(), schema.tables.size(), size, damages.size(), run.jobs)
            << std::flush;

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
  Run run;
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
  app.add_option("--seconds", run.trial.seconds, "Of real time, after which a game counts as hung [10]");
  app.add_option("--keep", run.keep, "A folder in which to keep the copies, with the output of each");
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
