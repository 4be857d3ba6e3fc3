/*
 * Runs the built driver and game as real processes and judges them by their output, exit status
 * and files. The driver tests go through `Drive`, which writes the script to a file, passes its
 * path as the last argument and collects the JSON replies. The game tests start the game directly
 * with dummy video and audio, and read its output to the end before asking for its status.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "driver/TempFolder.h"
#include "platform/Files.h"
#include "support/Process.h"

namespace cellworks {
namespace {

using nlohmann::json;
using testing::HasSubstr;

class Programs : public testing::Test {
 protected:
  // Returns the exit status, and fills `replies`.
  int Drive(std::string_view script, std::vector<std::string> arguments = {}) {
    platform::ReplaceFile(folder.File("script"), script);
    arguments.push_back(folder.File("script"));
    Process driver("cellworks-driver", arguments);
    replies.clear();
    for (std::string line; !(line = driver.ReadLine()).empty();) {
      // Errors and replies share one pipe, so lines that are not JSON objects are passed over.
      if (line.starts_with('{')) replies.push_back(json::parse(line));
    }
    return driver.Wait();
  }

  TempFolder folder;
  std::vector<json> replies;
};

TEST_F(Programs, TheDriverAnswersEveryCommandAndFailsOnWhatAPlayerCannotDo) {
  // Four commands but three replies: the script ends at "quit", and the wait after it is not
  // answered.
  EXPECT_EQ(Drive("until HUD/OptionBtn\ntree\nquit\nwait 1\n", {"--size", "360x840"}), 0);
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_THAT(replies[0]["screens"].get<std::vector<std::string>>(),
              testing::IsSupersetOf({"HUD", "LoadingPage"}));
  // Refers into `replies`, so it holds only until the next `Drive` clears them.
  const json& nodes = replies[1]["nodes"];
  const auto page = std::ranges::find_if(
      nodes, [](const json& node) { return node["path"].get<std::string>().ends_with("/PageLoading"); });
  ASSERT_NE(page, nodes.end());
  EXPECT_EQ((*page)["rect"], json({0, 0, 360, 840}));

  // A failed command does not end the script: the last wait is still answered with ok, while the
  // exit status becomes 1 for the failures before it.
  EXPECT_EQ(
      Drive("wait 1\ntap HUD/OptionBtn\ntap Nothing\nuntil HUD[1] 1\nwait soon\ntap 9000 1\nfly\nwait 0\n"),
      1);
  ASSERT_EQ(replies.size(), 8u);
  const char* errors[] = {"covered", "absent", "in vain", "not a number", "outside", "no command"};
  for (size_t i = 0; i < std::size(errors); ++i) {
    // The first reply belongs to the wait that succeeds, so the errors start at 1.
    EXPECT_THAT(replies[i + 1].value("error", ""), HasSubstr(errors[i]));
  }
  EXPECT_EQ(replies.back()["ok"], true);
}

TEST_F(Programs, TwoDriverRunsWithOneSeedGiveTheSamePicture) {
  const auto shoot = [this](const std::string& name, int seconds) {
    const std::string script =
        "wait " + std::to_string(seconds) + "\ntap 270 480\nwait 1\nshot " + folder.File(name);
    EXPECT_EQ(Drive(script, {"--seed", "7"}), 0);
    return platform::ReadFile(folder.File(name)).value();
  };
  const std::string first = shoot("first.png", 8);
  // Compared outside the macro, so that a failure does not print the bytes of two pictures.
  EXPECT_TRUE(first == shoot("second.png", 8));
  // The same seed at an earlier time must differ, or equal pictures would prove little.
  EXPECT_FALSE(first == shoot("earlier.png", 1));
}

TEST_F(Programs, TheGameRunsOnceAtATimeAndQuitsInOrderOnASignal) {
  const std::vector<std::string> arguments{"--data-dir", folder.Path()};
  const std::vector<std::string> environment{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  Process game("cellworks", arguments, environment);
  // Signing in is the last step of the start.
  for (int i = 0; i < 600 && !std::filesystem::exists(folder.File("user-id")); ++i) {
    // 600 rounds of 100 ms give the start a minute at most.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  // Shares the data folder with the first game, which is what makes it give up.
  Process second("cellworks", arguments, environment);
  EXPECT_THAT(second.ReadAll(), HasSubstr("already running"));
  EXPECT_EQ(second.Wait(), 1);

  game.Signal(SIGTERM);
  const std::string output = game.ReadAll();
  // A game that the signal itself had ended would give -1 here, so 0 shows that it left by its own
  // exit.
  EXPECT_EQ(game.Wait(), 0) << output;
  EXPECT_TRUE(std::filesystem::exists(folder.File("MasterNew.db")));
  // SQLite removes this log when the last connection closes in order, so its absence shows that
  // the database was closed.
  EXPECT_FALSE(std::filesystem::exists(folder.File("MasterNew.db-wal")));
}

TEST_F(Programs, AStartThatCannotGoOnSaysWhy) {
  Process game("cellworks", {"--data-dir", folder.Path(), "--assets", folder.File("nowhere")},
               {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  // The message has to name the folder that is missing, not merely report a failure.
  EXPECT_THAT(game.ReadAll(), HasSubstr("nowhere"));
  EXPECT_EQ(game.Wait(), 1);
}

}  // namespace
}  // namespace cellworks
