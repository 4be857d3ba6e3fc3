#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "driver/Commands.h"
#include "driver/GameOptions.h"
#include "driver/Harness.h"
#include "driver/TempFolder.h"
#include "engine/core/Text.h"

namespace cellworks {
namespace {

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
  AddGameOptions(app, harness);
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
