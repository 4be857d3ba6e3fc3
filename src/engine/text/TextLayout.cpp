/*
 * Turns tagged UTF-8 into characters with colours and advances, then into lines. The constructor
 * strips the tags, measures each character through Fonts and marks where a line may end, starting
 * from libunibreak's answer and ruling out more places. Break uses those marks and can be called
 * again for another width; Size reads the lines it left.
 */
#include "engine/text/TextLayout.h"

#include <linebreak.h>

#include <algorithm>
#include <bit>

#include "engine/core/Text.h"
#include "engine/text/Fonts.h"

namespace cellworks {
namespace {

constexpr std::string_view kOpenTag = "<color=";
constexpr std::string_view kCloseTag = "</color>";

// The middle dot parts words.
bool IsKatakana(char32_t code) {
  return code >= U'ァ' && code <= U'ー' && code != U'・';
}

// Small kana and the long-vowel mark belong to the sound before them, so they start no line.
bool IsSmallKana(char32_t code) {
  constexpr std::u32string_view kSmall = U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶー";
  return kSmall.find(code) != std::u32string_view::npos;
}

// A byte that starts no valid sequence reads as "?".
char32_t TakeCode(std::string_view& text) {
  const auto lead = static_cast<uint8_t>(text[0]);
  // The leading one bits give the sequence's length: 0 for ASCII, 1 for a stray continuation byte,
  // 3 for 0xE3.
  const auto length = static_cast<size_t>(std::countl_one(lead));
  if (length < 2 || length > 4 || length > text.size()) {
    text.remove_prefix(1);
    return length == 0 ? lead : U'?';
  }
  // For E3 81 82 the mask 0x0f leaves 3, and two steps of six bits make U+3042.
  char32_t code = lead & (0x7f >> length);
  for (const char next : text.substr(1, length - 1)) code = code << 6 | (next & 0x3f);
  text.remove_prefix(length);
  return code;
}

bool TakeTag(std::string_view& text, std::vector<Color>& colors) {
  if (text.starts_with(kCloseTag)) {
    if (!colors.empty()) colors.pop_back();
    text.remove_prefix(kCloseTag.size());
    return true;
  }
  if (!text.starts_with(kOpenTag)) return false;
  const size_t end = text.find('>');
  const auto color = ParseColor(text.substr(kOpenTag.size(), end - kOpenTag.size()));
  // The text is left untouched here, so a malformed tag is shown as ordinary characters.
  if (end == std::string_view::npos || !color) return false;
  colors.push_back(*color);
  text.remove_prefix(end + 1);
  return true;
}

}  // namespace

TextLayout::TextLayout(std::string_view text) {
  std::vector<Color> colors;
  std::vector<utf32_t> codes;
  while (!text.empty()) {
    if (TakeTag(text, colors)) continue;
    const char32_t code = TakeCode(text);
    codes.push_back(code);
    characters.push_back({code, colors.empty() ? std::nullopt : std::optional(colors.back()),
                          code == U'\n' ? 0 : Fonts::Instance().Advance(code)});
  }
  if (codes.empty()) return;

  std::vector<char> breaks(codes.size());
  set_linebreaks_utf32(codes.data(), codes.size(), nullptr, breaks.data());
  for (size_t i = 0; i + 1 < codes.size(); ++i) {
    // A line may still end at the space before a Korean word.
    const bool inKoreanWord = codes[i] != U' ' && (IsHangul(codes[i]) || IsHangul(codes[i + 1]));
    const bool inLoanWord = IsKatakana(codes[i]) && IsKatakana(codes[i + 1]);
    characters[i].mayEndLine =
        breaks[i] == LINEBREAK_ALLOWBREAK && !inKoreanWord && !inLoanWord && !IsSmallKana(codes[i + 1]);
  }
}

void TextLayout::Break(float width) {
  lines.clear();
  Line line;
  // The line as it would be if it ended at the last place where it may.
  Line shorter;
  float pen = 0;
  for (size_t i = 0; i < characters.size();) {
    const Character& character = characters[i++];
    pen += character.advance;
    line.end = i;
    // Spaces move the pen but not the width, so those at the end of a line never make it too wide.
    if (character.code != U' ' && character.code != U'\n') line.width = pen;
    // A `shorter` left from an earlier line ends at or before line.first and doesn't count. A word
    // with no place to break then runs past the width.
    const bool tooWide = line.width > width && shorter.end > line.first;
    if (tooWide || character.code == U'\n') {
      // Goes back to the break, so the characters after it are measured again on the new line.
      // With advances of 1 and a width of 4, "ab cd" becomes too wide at d and resumes at c.
      i = lines.emplace_back(tooWide ? shorter : line).end;
      line = {i, i};
      pen = 0;
    } else if (character.mayEndLine) {
      shorter = line;
    }
  }
  if (line.end > line.first) lines.push_back(line);
}

Vec2 TextLayout::Size() const {
  if (lines.empty()) return {};
  // The first line counts 1 and each further one 1.25, so three lines are 3.5 high.
  return {std::ranges::max(lines, {}, &Line::width).width,
          1 + kLineHeight * static_cast<float>(lines.size() - 1)};
}

}  // namespace cellworks
