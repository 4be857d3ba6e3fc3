/*
 * Turns one line of text into a call on the harness, and the outcome into one line of JSON. The
 * first word picks the command, and the number of words after it must fit. A DriverError thrown on
 * the way, by a bad argument or by the harness itself, becomes a reply with ok false, so a script
 * can go on after a failed command.
 */
#include "driver/Commands.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "driver/Harness.h"
#include "driver/Sight.h"
#include "engine/core/Text.h"

namespace cellworks {
namespace {

using Json = nlohmann::ordered_json;
using Arguments = std::span<const std::string_view>;

float Number(std::string_view word) {
  const auto number = ParseFloat(word);
  if (!number || !std::isfinite(*number) || *number < 0) {
    throw DriverError(fmt::format("{} is not a number from 0 up", word));
  }
  return *number;
}

Vec2 Point(Arguments words) {
  return {Number(words[0]), Number(words[1])};
}

// The check is needed because sight reads the scene directly, without asking the harness. A rect
// is written as x, y, width and height in window pixels.
Json Tree(const Harness& harness) {
  if (!harness.IsRunning()) throw DriverError("the game is not running");
  Json nodes = Json::array();
  for (const sight::Seen& seen : sight::Everything()) {
    const Rect rect = harness.ToPixels(seen.bounds);
    nodes.push_back({{"path", seen.node->Path()},
                     {"rect",
                      {std::lround(rect.min.x), std::lround(rect.min.y), std::lround(rect.Size().x),
                       std::lround(rect.Size().y)}},
                     {"text", sight::TextOf(*seen.node)},
                     {"tappable", sight::IsTappable(seen)}});
  }
  return nodes;
}

// Returns what the command adds to its reply.
Json CarryOut(Harness& harness, std::string_view command, Arguments words) {
  // The count is part of the match: "tap ShopBtn" presses a node, "tap 270 480" a pixel.
  const auto is = [&](std::string_view name, size_t count) {
    return command == name && words.size() == count;
  };
  if (is("wait", 1)) {
    harness.Wait(Number(words[0]));
  } else if (is("until", 1)) {
    harness.Until(words[0]);
  } else if (is("until", 2)) {
    harness.Until(words[0], Number(words[1]));
  } else if (is("tap", 1)) {
    harness.Tap(words[0]);
  } else if (is("tap", 2)) {
    harness.Tap(Point(words));
  } else if (is("hold", 2)) {
    harness.Hold(words[0], Number(words[1]));
  } else if (is("drag", 4)) {
    harness.Drag(Point(words), Point(words.subspan(2)));
  } else if (is("back", 0)) {
    harness.Back();
  } else if (is("away", 1)) {
    harness.Away(Number(words[0]));
  } else if (is("tree", 0)) {
    return {{"nodes", Tree(harness)}};
  } else if (command == "shot" && !words.empty()) {
    // The rest of the line, so that a file's name may hold spaces.
    harness.Shot(std::string(words.front().begin(), words.back().end()));
  } else if (is("quit", 0)) {
    harness.Quit();
  } else {
    throw DriverError(fmt::format("there is no command {} with {} arguments", command, words.size()));
  }
  return Json::object();
}

}  // namespace

Reply RunCommand(Harness& harness, std::string_view line) {
  // The words are views into the line, which lets a shot's file name run from its first word to
  // the end of its last.
  const std::vector<std::string_view> words = Words(line);
  Json reply;
  try {
    const Json added = CarryOut(harness, words.at(0), Arguments(words).subspan(1));
    // The screens are read after the command, so they show what it led to; after a quit there are
    // none.
    reply = {{"ok", true}, {"screens", harness.OpenScreens()}};
    reply.update(added);
  } catch (const DriverError& error) {
    reply = {{"ok", false}, {"error", error.what()}};
  }
  // Bytes that are not valid UTF-8 are replaced, as dump would otherwise throw.
  return {reply["ok"], reply.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

}  // namespace cellworks
