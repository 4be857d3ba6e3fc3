/*
 * Parses and formats small texts, with failure given as an empty optional or, for a format, as the
 * format itself. The number parsers and the placeholder code share one rule: the whole text must
 * be used up, or nothing is given. Splitting hands out views into the caller's text, which has to
 * outlive them.
 */
#include "engine/core/Text.h"

#include <charconv>
#include <cmath>

namespace cellworks {
namespace {

template <class T, class... Base>
std::optional<T> ParseWhole(std::string_view text, Base... base) {
  // `from_chars` skips no white space and takes no leading plus, and empty or out of range text is
  // an error, so " 7", "+7" and "7x" all give none.
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// `field` is what stands between the braces.
std::optional<std::string> FillField(std::string_view field, std::span<const std::string> args) {
  const size_t colon = field.find(':');
  const auto index = ParseWhole<size_t>(field.substr(0, colon));
  if (!index || *index >= args.size()) return std::nullopt;
  std::string text = args[*index];
  if (colon == std::string_view::npos) return text;

  const std::string_view style = field.substr(colon + 1);
  // The width is read as a `uint8_t`, so "D256" fails, as do a bare "D" and any other style
  // letter.
  const auto digits = style.starts_with('D') ? ParseWhole<uint8_t>(style.substr(1)) : std::nullopt;
  if (!digits) return std::nullopt;
  const size_t sign = text.starts_with('-') ? 1 : 0;
  // Zeros go in behind the minus, which does not count as a digit: "-7" with D3 gets two zeros at
  // index 1 and becomes "-007".
  if (text.size() - sign < *digits) text.insert(sign, *digits - (text.size() - sign), '0');
  return text;
}

}  // namespace

std::string FormatTextArgs(std::string_view format, std::span<const std::string> args) {
  std::string result;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '{' && c != '}') {
      result += c;
    } else if (i + 1 < format.size() && format[i + 1] == c) {
      result += format[++i];
    } else {
      // A lone closing brace has no field to end, so it takes the same way out as an opening brace
      // that is never closed.
      const size_t close = c == '{' ? format.find('}', i) : std::string_view::npos;
      if (close == std::string_view::npos) return std::string(format);
      const auto text = FillField(format.substr(i + 1, close - i - 1), args);
      if (!text) return std::string(format);
      // Scanning goes on in `format` only, so braces inside an argument stay as they are.
      result += *text;
      i = close;
    }
  }
  return result;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  if (text.empty()) return parts;
  for (size_t end = 0; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
    parts.push_back(text.substr(0, end));
  }
  // What follows the last separator is a part even when empty: "a," gives "a" and "".
  parts.push_back(text);
  return parts;
}

std::vector<std::string_view> Words(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  std::vector<std::string_view> words;
  for (size_t start = text.find_first_not_of(kSpace); start != std::string_view::npos;) {
    const size_t end = text.find_first_of(kSpace, start);
    // For the last word `end` is `npos`; `substr` cuts the huge count to what is left, and the
    // next search from `npos` ends the loop.
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(kSpace, end);
  }
  return words;
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  // An empty text is found at every position, so the loop would never end.
  if (what.empty()) return text;
  // The search resumes behind the inserted text, so replacing "a" by "aa" ends.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

std::optional<int> ParseInt(std::string_view text) {
  return ParseWhole<int>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
  return ParseWhole<int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
  const auto value = ParseWhole<float>(text);
  // `from_chars` also reads "inf" and "nan", which are turned away here.
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<Color> ParseColor(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  const auto value = ParseWhole<uint32_t>(text, 16);
  if (!value || (text.size() != 6 && text.size() != 8)) return std::nullopt;
  // Six digits get a full alpha byte: "ff8000" becomes 0xff8000ff.
  return Color::FromRgba(text.size() == 6 ? *value << 8 | 0xff : *value);
}

}  // namespace cellworks
