#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "driver/Commands.h"
#include "driver/Harness.h"
#include "driver/Moment.h"
#include "driver/TempFolder.h"
#include "engine/core/Text.h"

namespace cellworks {
namespace {

DateTime MomentOption(const std::string& text) {
  const auto moment = ParseMoment(text);
  if (!moment) throw CLI::ValidationError("--now", "expected a moment such as 2027-01-04T12:00:00");
  return *moment;
}

Vec2 ParseSize(const std::string& text) {
  constexpr int kLargest = 8192;
  const auto sides = Split(text, 'x');
  const auto side = [&](size_t index) {
    const auto pixels = sides.size() == 2 ? ParseInt(sides[index]) : std::nullopt;
    if (!pixels || *pixels < 1 || *pixels > kLargest) {
      throw CLI::ValidationError("--size", "expected a size such as 540x960");
    }
    return static_cast<float>(*pixels);
  };
  return {side(0), side(1)};
}

// Returns whether every command succeeded. Empty lines and those that begin with "#" are skipped.
bool Play(Harness& harness, std::istream& script) {
  bool allOk = true;
  harness.Start();
  for (std::string line; std::getline(script, line);) {
    const auto words = Words(line);
    if (words.empty() || words.front().starts_with('#')) continue;
    const Reply reply = RunCommand(harness, line);
    std::cout << reply.json << std::endl;
    allOk = allOk && reply.ok;
    if (reply.ok && words.front() == "quit") break;
  }
  harness.Quit();
  return allOk;
}

}  // namespace
}  // namespace cellworks

int main(int argc, char** argv) try {
  using namespace cellworks;

  const TempFolder scratch;
  Harness harness;
  harness.options.dataDir = scratch.Path();
  std::string scriptFile;

  CLI::App app("Plays Cellworks without a display: one command a line in, one line of JSON out.");
  app.add_option("--data-dir", harness.options.dataDir, "The folder of the save; by default a temporary one");
  app.add_option("--assets", harness.options.assets, "A copy of the baked assets");
  app.add_option("--settings", harness.options.settings, "A settings file");
  app.add_option("--seed", harness.options.seed, "The seed of all draws");
  app.add_option_function<std::string>(
      "--now", [&](const std::string& text) { harness.clock.Set(MomentOption(text)); },
      "The clock at the start [2027-01-04T12:00:00]");
  app.add_option("--language", harness.host.language, "The device's language: en, ko or ja");
  app.add_option_function<std::string>(
      "--size", [&](const std::string& text) { harness.options.size = ParseSize(text); },
      "The window in pixels [540x960]");
  app.add_option("script", scriptFile, "The commands; by default standard input")->check(CLI::ExistingPath);
  CLI11_PARSE(app, argc, argv);

  log::SetPrintLevel(log::Level::Warn);
  std::ifstream file(scriptFile);
  if (!scriptFile.empty() && !file) throw FatalError(scriptFile + " cannot be read");
  const bool allOk = Play(harness, scriptFile.empty() ? std::cin : file);
  return allOk && harness.errors.empty() ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << "cellworks-driver: " << error.what() << '\n';
  return 1;
}
