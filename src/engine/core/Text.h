#pragma once

#include <fmt/core.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace cellworks {

std::string FormatTextArgs(std::string_view format, std::span<const std::string> args);

// Fills "{0}", "{1}" and so on in a text that comes from the content. "{0:D3}" pads a number with zeros to
// three digits, and doubled braces stand for single ones. A format that does not parse is returned as it
// stands.
template <class... Args>
std::string FormatText(std::string_view format, const Args&... args) {
  const std::vector<std::string> texts{fmt::format("{}", args)...};
  return FormatTextArgs(format, texts);
}

// The parts between separators, empty ones included; none for an empty text.
std::vector<std::string_view> Split(std::string_view text, char separator);
// The parts between runs of white space.
std::vector<std::string_view> Words(std::string_view text);
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with);

// Each of these takes the whole text or gives none.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// "rrggbb" or "rrggbbaa", with or without "#".
std::optional<Color> ParseColor(std::string_view text);

// Lets a map with string keys be searched by `std::string_view`.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace cellworks
