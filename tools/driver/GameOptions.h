/*
 * Binds the command line to the harness's options, clock and host. Most options are written
 * straight into its fields, while the moment and the size go through callbacks that refuse bad
 * text as a CLI11 validation error. The callbacks hold the harness by reference, so it must
 * outlive the parsing, and the parsing must come before Start, which reads the options.
 */
#pragma once

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "driver/Harness.h"
#include "engine/core/Text.h"

namespace cellworks {

// The options that set up the game, for each program that plays it. Only their mains link CLI11, hence
// inline.
inline void AddGameOptions(CLI::App& app, Harness& harness) {
  const auto setClock = [&harness](const std::string& text) {
    DateTime::Civil civil;
    char extra = 0;
    // The seventh field catches what follows the seconds: 2027-01-04T12:00:00 fills six, and a Z
    // at its end makes seven, which is refused.
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &civil.year, &civil.month,
                                   &civil.day, &civil.hour, &civil.minute, &civil.second, &extra);
    const auto moment = fields == 6 ? DateTime::FromCivil(civil) : std::nullopt;
    if (!moment) throw CLI::ValidationError("--now", "expected a moment such as 2027-01-04T12:00:00");
    harness.clock.Set(*moment);
  };
  const auto setSize = [&harness](const std::string& text) {
    constexpr int kLargest = 8192;
    const auto sides = Split(text, 'x');
    const auto side = [&](size_t index) {
      // The count is checked before the index is used, so "540" and "1x2x3" fail here without
      // reading past the sides.
      const auto pixels = sides.size() == 2 ? ParseInt(sides[index]) : std::nullopt;
      if (!pixels || *pixels < 1 || *pixels > kLargest) {
        throw CLI::ValidationError("--size", "expected a size such as 540x960");
      }
      return static_cast<float>(*pixels);
    };
    harness.options.size = {side(0), side(1)};
  };
  app.add_option("--data-dir", harness.options.dataDir, "The folder of the save; by default a temporary one");
  app.add_option("--assets", harness.options.assets, "A copy of the baked assets");
  app.add_option("--settings", harness.options.settings, "A settings file");
  app.add_option("--seed", harness.options.seed, "The seed of all draws");
  app.add_option_function<std::string>("--now", setClock, "The clock at the start [2027-01-04T12:00:00]");
  app.add_option("--language", harness.host.language, "The device's language: en, ko or ja");
  app.add_option_function<std::string>("--size", setSize, "The window in pixels [540x960]");
}

}  // namespace cellworks
