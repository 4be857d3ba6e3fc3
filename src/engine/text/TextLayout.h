#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace cellworks {

// A text as characters and lines. Its lengths are in font sizes.
class TextLayout {
 public:
  static constexpr float kLineHeight = 1.25f;

  struct Character {
    char32_t code = 0;
    // From a colour tag.
    std::optional<Color> color;
    float advance = 0;
    bool mayEndLine = false;
  };

  struct Line {
    size_t first = 0;
    size_t end = 0;
    // Without the spaces at its end.
    float width = 0;
  };

  TextLayout() = default;
  // Takes UTF-8 with <color=#rrggbb> and </color> tags; a colour that is not closed runs to the end.
  explicit TextLayout(std::string_view text);

  // Breaks at every line break, and before a word that would pass `width`. Korean and katakana words
  // stay whole.
  void Break(float width);
  // Of the widest line, and from the top of the first line's letters to the bottom of the last one's.
  Vec2 Size() const;

  std::vector<Character> characters;
  std::vector<Line> lines;
  // The size at which it is to be drawn.
  float fontSize = 0;
};

}  // namespace cellworks
