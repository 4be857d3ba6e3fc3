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

#include <SQLiteCpp/Database.h>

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
  std::string saves;
  TrialSettings trial;
};

// The game's tables, but no clock: moments are the clock's to bring within their span.
struct ReachWithoutClock : SaveReach {
  DateTime Now() const override { return {}; }
};

struct GameTrips {
  int read = 0;
  // Of those read: saved back otherwise than the start allows.
  int changed = 0;
  // Saved back otherwise only as the start mends what no play writes, which the read is to refuse.
  int neverWritten = 0;
};

// Starts the game on each data folder in turn, has it save everything and compares with `read[i]`; prints
// the first difference of each that it saved back otherwise, and whether there are more.
GameTrips GameRoundTrips(const std::vector<std::string>& folders, const std::vector<std::string>& read,
                         const std::vector<std::string>& names) {
  Harness harness;
  GameTrips trips;
  for (size_t i = 0; i < folders.size(); ++i) {
    std::optional<std::vector<std::string>> changes;
    try {
      changes = GameRoundTripChanges(harness, folders[i], read[i]);
    } catch (const std::exception& error) {
      if (harness.IsRunning()) harness.Kill();
      changes = std::vector<std::string>{fmt::format("the game did not reach play: {}", error.what())};
    }
    std::filesystem::remove_all(folders[i]);
    std::filesystem::remove(read[i]);
    if (!changes) continue;
    ++trips.read;
    if (changes->empty()) continue;
    const auto change = std::ranges::find_if(
        *changes, [](const std::string& text) { return !text.starts_with(kNeverWritten); });
    ++(change == changes->end() ? trips.neverWritten : trips.changed);
    std::cout << fmt::format("{}, through the game: {}{}\n", names[i],
                             change == changes->end() ? changes->front() : *change,
                             changes->size() > 1 ? fmt::format(" (and {} more)", changes->size() - 1) : "");
  }
  return trips;
}

// A copy of the data folder `from` in `to`, with `save` in place of its save; gives the save as it was.
std::string CopyFolder(const std::string& from, const std::string& save, const std::string& to) {
  std::filesystem::remove_all(to);
  std::filesystem::create_directories(to);
  for (const auto& file : std::filesystem::directory_iterator(from)) {
    const std::string name = file.path().filename().string();
    if (file.is_regular_file() && !name.starts_with("MasterNew.db")) {
      std::filesystem::copy_file(file.path(), std::filesystem::path(to) / name);
    }
  }
  std::filesystem::copy_file(save, to + "/MasterNew.db");
  std::string read = to + ".read.db";
  std::filesystem::remove(read);
  std::filesystem::copy_file(save, read);
  return read;
}

// Reads each copy and saves it all back, as the game does, into another; then starts the game on each copy
// that reads and has it save everything. Returns the number of copies written back otherwise.
int RoundTrips(const std::vector<Damage>& damages, const UndamagedSave& undamaged, const std::string& work) {
  int read = 0;
  int changed = 0;
  std::vector<std::string> folders;
  std::vector<std::string> reads;
  std::vector<std::string> names;
  {
    // The tables are those of a running game.
    Harness harness;
    harness.options.dataDir = work + "/tables";
    harness.Start();
    harness.UntilTrue([] { return GameRoot::Instance().IsInit(); }, "the game to load");
    const ReachWithoutClock reach;

    // The game's own save, first: it reads, and is written back as it was.
    const std::string own = work + "/undamaged.db";
    std::filesystem::copy_file(undamaged.folder + "/MasterNew.db", own);
    const auto ownChanges = RoundTripChanges(own, reach);
    if (!ownChanges || !ownChanges->empty()) {
      ++changed;
      std::cout << fmt::format("the undamaged save: {}\n", ownChanges ? ownChanges->front() : "not read");
    }
    names.emplace_back("the undamaged save");
    folders.push_back(work + "/game/undamaged");
    reads.push_back(CopyFolder(undamaged.folder, own, folders.back()));
    // And as a player who has entered no event holds it: 0 before the first, -1 once one is cleared.
    const std::string before = work + "/before-events.db";
    std::filesystem::copy_file(own, before);
    SQLite::Database(before, SQLite::OPEN_READWRITE)
        .exec("UPDATE EventUserData SET EventIdx = -1 - EventIdx WHERE EventIdx IN (0, -1)");
    names.emplace_back("the undamaged save, with the other mark of no event entered");
    folders.push_back(work + "/game/before-events");
    reads.push_back(CopyFolder(undamaged.folder, before, folders.back()));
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
      for (const char* end : {".trip", ".trip-wal", ".trip-shm", ".trip-journal"})
        std::filesystem::remove(file + end);
      const std::string name = fmt::format("seed {}: {}", damage.seed, damage.description);
      if (changes && changes->empty()) {
        names.push_back(name);
        // By place, as the kinds may give a seed again.
        folders.push_back(fmt::format("{}/game/{}", work, folders.size()));
        reads.push_back(CopyFolder(undamaged.folder, file, folders.back()));
      }
      std::filesystem::remove(file);
      if (!changes) continue;
      ++read;
      if (changes->empty()) continue;
      ++changed;
      std::cout << fmt::format("{}: {}{}\n", name, changes->front(),
                               changes->size() > 1 ? fmt::format(" (and {} more)", changes->size() - 1) : "");
    }
    harness.Quit();
  }
  // Through the game, those that its save's own read writes back as they were.
  const GameTrips game = GameRoundTrips(folders, reads, names);
  std::cout << fmt::format(
      "{:>6}  read\n{:>6}  written back otherwise\n{:>6}  not read\n{:>6}  of those written back as they "
      "were, read by the game\n{:>6}  of those, saved back otherwise\n{:>6}  of those, mended as though "
      "no play wrote them\n",
      read, changed, damages.size() - read, game.read, game.changed, game.neverWritten);
  return changed + game.changed + static_cast<int>(folders.size()) - game.read;
}

// Starts the game on each data folder below `saves` (a copy of one in play, with its leave times) and has it
// save everything; returns the number of those written back otherwise.
int PlaySaveRoundTrips(const std::string& saves, const std::string& work) {
  std::vector<std::string> folders;
  std::vector<std::string> reads;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(saves)) {
    if (entry.path().filename() != "MasterNew.db") continue;
    const std::string from = entry.path().parent_path().string();
    const std::string to = fmt::format("{}/game/{}", work, folders.size());
    std::filesystem::create_directories(to);
    // The whole save, with what its log holds, as the game would read it.
    const std::string whole = to + ".whole.db";
    std::filesystem::remove(whole);
    try {
      SQLite::Database(from + "/MasterNew.db", SQLite::OPEN_READWRITE)
          .exec(fmt::format("VACUUM INTO '{}'", whole));
    } catch (const SQLite::Exception& error) {
      std::cout << fmt::format("{}: not a save: {}\n", from, error.what());
      continue;
    }
    names.push_back(from);
    folders.push_back(to);
    reads.push_back(CopyFolder(from, whole, to));
  }
  const GameTrips game = GameRoundTrips(folders, reads, names);
  std::cout << fmt::format(
      "{:>6}  play saves\n{:>6}  read\n{:>6}  saved back otherwise\n{:>6}  mended as though no play wrote "
      "them\n",
      folders.size(), game.read, game.changed, game.neverWritten);
  return game.changed + game.neverWritten;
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
  app.add_option("--saves", run.saves,
                 "Rather than damage a save, start the game on each data folder below this one, have it save "
                 "everything and compare with what it read");
  CLI11_PARSE(app, argc, argv);

  log::SetPrintLevel(log::Level::Warn);
  const auto start = std::chrono::steady_clock::now();
  const TempFolder scratch;
  const std::string work = run.keep.empty() ? scratch.Path() : run.keep;
  std::filesystem::create_directories(work);
  const int faults = run.saves.empty() ? Search(run, work) : PlaySaveRoundTrips(run.saves, work);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::cout << fmt::format("{} faults; {:.1f} s\n", faults, took.count());
  return faults == 0 ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << "cellworks-damage: " << error.what() << '\n';
  return 1;
}
