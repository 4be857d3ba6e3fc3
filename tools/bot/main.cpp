/*
 * Reads the command line and lets one Player run either the campaign or the monkey. Once the
 * options are parsed, the exit code is 0 only if the run ends without an exception and no error
 * was logged. Both commands write into the same options and variables, which works because exactly
 * one of them must be given.
 */
#include <CLI/CLI.hpp>

#include "bot/Campaign.h"
#include "bot/Monkey.h"
#include "driver/GameOptions.h"
#include "driver/TempFolder.h"

int main(int argc, char** argv) try {
  using namespace cellworks;
  // Made first, so that the game that uses it ends before it goes.
  const TempFolder scratch;
  bot::Player player;
  Harness::Options& options = player.options;
  std::string lastLook;
  int untilStage = 30;
  int actions = 1000;
  bool verbose = false;

  CLI::App app("Plays Cellworks by taps alone.");
  CLI::App* campaign = app.add_subcommand("campaign", "Plays four visits a day and prints the pacing");
  campaign->add_option("--until-stage", untilStage, "Stops on reaching this stage");
  campaign->add_flag("--verbose", verbose, "Also prints the state of play after each visit");
  CLI::App* monkey = app.add_subcommand("monkey", "Acts at random and looks for damage");
  monkey->add_option("--actions", actions);
  for (CLI::App* command : {campaign, monkey}) {
    AddGameOptions(*command, player);
    command->add_option("--shot", lastLook, "Where to put a picture of the screen after a failure");
  }
  app.require_subcommand(1);
  CLI11_PARSE(app, argc, argv);

  // Without a folder of the user's the data goes into the scratch one and disappears with it.
  if (options.dataDir.empty()) options.dataDir = scratch.File("data");
  log::SetPrintLevel(log::Level::Error);
  try {
    campaign->parsed() ? bot::PlayCampaign(player, untilStage, verbose) : bot::MonkeyAround(player, actions);
    // Quits before the errors are counted, so that those logged while closing decide the exit code
    // too.
    player.Quit();
    return player.errors.empty() ? 0 : 1;
  } catch (const std::exception& failure) {
    fmt::print(stderr, "Failed: {}\n", failure.what());
    for (const std::string& screen : player.OpenScreens()) fmt::print(stderr, "  open: {}\n", screen);
    // A picture needs a game that is still running.
    if (player.IsRunning() && !lastLook.empty()) player.Shot(lastLook);
    return 1;
  }
} catch (const std::exception& error) {
  // Catches what fails outside the run, such as making the scratch folder, and a picture that
  // fails too. The player is already destroyed here.
  fmt::print(stderr, "cellworks-bot: {}\n", error.what());
  return 1;
}
