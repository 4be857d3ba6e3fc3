#include "damage/Trial.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/Database.h>
#include <fmt/format.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/Files.h"

extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace cellworks {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Long enough for the loading page to go and the message to come, short of anything the player would do.
constexpr const char* kScript = "wait 8\ntree\nquit\n";

struct Ending {
  bool timedOut = false;
  // As `waitpid` gives it.
  int status = 0;
};

// The processor time that a process has used so far, in seconds; none once it is gone.
std::optional<double> ProcessorSeconds(pid_t id) {
  std::ifstream file(fmt::format("/proc/{}/stat", id));
  std::string stat;
  if (!std::getline(file, stat)) return std::nullopt;
  // After the name, which may hold anything, the state is the first field and the user and system times the
  // 12th and 13th.
  std::istringstream fields(stat.substr(stat.rfind(')') + 1));
  std::string field;
  for (int i = 0; i < 11; ++i) fields >> field;
  double user = 0;
  double system = 0;
  if (!(fields >> user >> system)) return std::nullopt;
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Runs a program with its output in a file, and kills it once it has used `seconds` of processor time, or
// has used none for as long: a busy machine slows a game but gives it the same work to do.
Ending RunFor(std::vector<std::string> arguments, const std::string& output, double seconds) {
  std::vector<char*> pointers;
  pointers.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t id = 0;
  const int error = posix_spawn(&id, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error(arguments[0] + " cannot be started");

  using Clock = std::chrono::steady_clock;
  const auto idleTime = std::chrono::duration<double>(seconds);
  Clock::time_point lastUse = Clock::now();
  double used = 0;
  Ending ending;
  while (waitpid(id, &ending.status, WNOHANG) == 0) {
    const Clock::time_point now = Clock::now();
    if (const double sofar = ProcessorSeconds(id).value_or(used); sofar > used) {
      used = sofar;
      lastUse = now;
    }
    if (used > seconds || now - lastUse > idleTime) {
      kill(id, SIGKILL);
      waitpid(id, &ending.status, 0);
      ending.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return ending;
}

// The nodes of the `tree` reply; none when there was none.
std::optional<json> TreeIn(const std::string& output) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with('{')) continue;
    const json reply = json::parse(line, nullptr, false);
    if (reply.is_object() && reply.contains("nodes")) return reply["nodes"];
  }
  return std::nullopt;
}

bool Shows(const json& nodes, const std::string& text) {
  return std::ranges::any_of(nodes, [&](const json& node) { return node.value("text", "") == text; });
}

// Whether a node below one named `parent` is on the screen.
bool ShowsNodeUnder(const json& nodes, std::string_view parent) {
  return std::ranges::any_of(nodes, [&](const json& node) {
    return node.value("path", "").find(fmt::format("{}/", parent)) != std::string::npos;
  });
}

// From `at` to the end of its line.
std::string LineFrom(const std::string& output, size_t at) {
  std::string line = output.substr(at, output.find('\n', at) - at);
  // Without the bytes that a terminal would act on.
  for (char& c : line) c = std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  return line;
}

// How many rows of the file the query counts; none when it cannot be asked.
std::optional<int64_t> Count(const std::string& file, const std::string& query) try {
  return SQLite::Database(file, SQLite::OPEN_READONLY).execAndGet(query).getInt64();
} catch (const SQLite::Exception&) {
  return std::nullopt;
}

Outcome Judge(const UndamagedSave& undamaged, const Damage& damage, const std::string& save,
              const std::optional<std::string>& before, const Ending& ending, const std::string& output) {
  const auto finding = [&](Verdict verdict, std::string detail) {
    return Outcome{verdict, std::move(detail)};
  };
  if (ending.timedOut) return finding(Verdict::Hang, "still running when its time was up");
  for (const char* report : {"Sanitizer", "runtime error:"}) {
    // The whole line, which begins with the place in the code.
    if (const size_t at = output.find(report); at != std::string::npos) {
      return finding(Verdict::SanitizerReport, LineFrom(output, output.rfind('\n', at) + 1));
    }
  }
  if (WIFSIGNALED(ending.status)) return finding(Verdict::Crash, strsignal(WTERMSIG(ending.status)));
  const int status = WEXITSTATUS(ending.status);
  const auto tree = TreeIn(output);
  if (status > 1 || !tree) return finding(Verdict::Crash, fmt::format("exit status {}, no tree", status));

  constexpr std::string_view kFailedRead = "The save cannot be read";
  if (const size_t at = output.find(kFailedRead); at != std::string::npos) {
    const std::string fault = LineFrom(output, at);
    if (platform::ReadFile(save) != before) return finding(Verdict::WrittenAfterFailedRead, fault);
    if (!Shows(*tree, undamaged.notSaving)) return finding(Verdict::NeverTold, fault);
    if (damage.expect == Damage::Expect::SameGameWithout) return finding(Verdict::HarmlessNameRefused, fault);
    return finding(Verdict::FailedRead, fault);
  }
  const auto stage = UndamagedSave::StageIn(save);
  if (stage != UndamagedSave::kStage) {
    return finding(Verdict::SilentReset, stage ? fmt::format("now at stage {}", *stage) : "no player row");
  }
  if (UndamagedSave::HoldsANegativeBalance(save))
    return finding(Verdict::NegativeBalance, "a wallet is below zero");
  // The player of the undamaged save has played every lesson.
  if (ShowsNodeUnder(*tree, "TutorialOne")) {
    return finding(Verdict::FirstLessonAgain, "the first lesson is shown");
  }
  if (damage.expect == Damage::Expect::FailedRead) return finding(Verdict::ReadBeyondTheTables, "played on");
  if (damage.expect == Damage::Expect::SameGameWithout && Count(save, damage.keptQuery) != 0)
    return finding(Verdict::UnknownNameKept, "the saved file still holds it");
  return {};
}

}  // namespace

const char* NameOf(Verdict verdict) {
  constexpr const char* kNames[] = {"same game",
                                    "failed read, told",
                                    "hang",
                                    "crash",
                                    "sanitizer report",
                                    "silent reset",
                                    "first lesson again",
                                    "a balance below zero kept",
                                    "written after a failed read",
                                    "failed read, never told",
                                    "read though no table gives it",
                                    "play refused",
                                    "saved back as it was read"};
  return kNames[static_cast<int>(verdict)];
}

Outcome RunTrial(const UndamagedSave& undamaged, const Damage& damage, const std::string& folder,
                 const TrialSettings& settings) {
  fs::create_directories(folder);
  for (const fs::directory_entry& file : fs::directory_iterator(undamaged.folder)) {
    if (file.is_regular_file()) fs::copy_file(file.path(), fs::path(folder) / file.path().filename());
  }
  const std::string save = folder + "/MasterNew.db";
  damage.Apply(save);
  const auto before = platform::ReadFile(save);
  platform::ReplaceFile(folder + ".script", kScript);

  const Ending ending =
      RunFor({settings.driver, "--data-dir", folder, folder + ".script"}, folder + ".out", settings.seconds);
  return Judge(undamaged, damage, save, before, ending, platform::ReadFile(folder + ".out").value_or(""));
}

}  // namespace cellworks
