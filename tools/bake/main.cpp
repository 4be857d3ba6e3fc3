/*
 * Reads the command line, then either draws one contact sheet or bakes everything. A full bake
 * runs tables, templates, atlases and sounds in that order, and the first exception ends the run
 * with its message and exit code 1.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "bake/Files.h"
#include "bake/art/AtlasBaker.h"
#include "bake/art/ContactSheet.h"
#include "bake/sound/SoundBaker.h"

int main(int argc, char** argv) try {
  using namespace cellworks::bake;

  std::string source = "assets";
  std::string out = "build/assets";
  std::string cache = "build/tools/bake/cache";
  std::vector<std::string> sheet;
  SheetOptions sheetOptions;

  CLI::App app("Turns the asset sources into what the game loads.");
  app.add_option("--source", source, "Folder of the sources")->check(CLI::ExistingDirectory);
  app.add_option("--out", out, "Folder to fill");
  app.add_option("--cache", cache, "Folder that remembers what is already baked");
  // Expecting exactly two values is what makes `sheet[0]` and `sheet[1]` valid below.
  app.add_option("--sheet", sheet, "SVG PNG: only draw the sprites of one source side by side")->expected(2);
  app.add_option("--only", sheetOptions.only, "Keep to the sprites whose name holds this text");
  app.add_option("--zoom", sheetOptions.zoom, "Pixels per design unit on the sheet")
      ->check(CLI::PositiveNumber);
  // Returns from main by itself on bad options or a request for help, before any work starts.
  CLI11_PARSE(app, argc, argv);

  const fs::path from = source;
  const fs::path to = out;
  // The sheet replaces the bake, so `--out` and `--cache` have no effect here; `--only` and
  // `--zoom` matter only here.
  if (!sheet.empty()) {
    WriteContactSheet(from / "art", sheet[0], sheet[1], sheetOptions);
    return 0;
  }
  MirrorFolder(from / "tables", to / "tables");
  MirrorFolder(from / "templates", to / "templates");
  BakeAtlases(from / "art", to / "atlas", fs::path(cache) / "atlas");
  BakeSounds(from / "sound", to / "sound");
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "error: {}\n", error.what());
  return 1;
}
