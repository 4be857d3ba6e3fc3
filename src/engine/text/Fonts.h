#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Region.h"

namespace cellworks {

constexpr bool IsHangul(char32_t code) {
  return (code >= 0xac00 && code <= 0xd7a3) || (code >= 0x3130 && code <= 0x318f);
}

// The game's lettering. Each character comes from the font of its script; lengths are in font sizes. A font
// that cannot be read is a `FatalError`.
class Fonts : public Service<Fonts> {
 public:
  struct Glyph {
    // Has no texture for a character without ink.
    Region region;
    // Around the pen's position on the baseline.
    Rect rect;
  };

  Fonts();
  ~Fonts();

  float Advance(char32_t code);
  // A white picture that is sharp at `pixelSize`, grown all round by `outline`.
  const Glyph& GlyphOf(char32_t code, float pixelSize, float outline = 0);
  // False for a character that the font lacks or leaves blank.
  bool HasInk(char32_t code);

 private:
  struct Cache;

  std::unique_ptr<Cache> cache_;
};

}  // namespace cellworks
