/*
 * Measures characters and makes their pictures with SDL_ttf, keeping both in Fonts::Cache. Advance
 * measures at one large size and divides by it, so that widths hold for every drawing size.
 * GlyphOf picks one of a few pixel sizes and an outline radius, and on first use has Make render
 * the ink, grow it and store it in the SpriteLibrary. Both go through FontFor, which opens a
 * script's face on demand and resizes it when needed.
 */
#include "engine/text/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/text/FontFile.h"

namespace cellworks {
namespace {

constexpr const char* kMainFont = "/usr/share/fonts/opentype/mplus/Mplus2-ExtraBold.otf";
// It claims kana and kanji too, but draws them blank.
constexpr const char* kHangulFont = "/usr/share/fonts/truetype/woowa-bm/BMJUA_ttf.ttf";
// Its letters are small for their size.
constexpr float kHangulScale = 1.08f;

// SDL_ttf gives advances in whole pixels; at this size one pixel is only 1/240 of a font size.
constexpr int kMeasuringSize = 240;
// Few sizes, so that the labels share their glyphs.
constexpr int kPixelSizes[] = {20, 28, 40, 56, 80, 112};
// Glyphs fall between pixels, and stay sharp there only when drawn a little finer.
constexpr float kOversampling = 1.3f;

float ScaleOf(char32_t code) {
  return IsHangul(code) ? kHangulScale : 1;
}

// The inked part of a glyph; empty when there is none.
Bitmap RenderInk(TTF_Font* font, char32_t code) {
  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255}), SDL_FreeSurface);
  if (!surface) return {};
  Bitmap line(surface->w, surface->h);
  // The bounds start inside out, and right and bottom lie one past the ink. A right of 0 therefore
  // means that no inked texel was met.
  int left = line.width, top = line.height, right = 0, bottom = 0;
  for (int y = 0; y < line.height; ++y) {
    // The pitch is in bytes and a texel takes four. Rows may be padded, so the width can't stand
    // in for it.
    const auto* row = static_cast<const uint32_t*>(surface->pixels) + y * surface->pitch / 4;
    for (int x = 0; x < line.width; ++x) {
      line.At(x, y).a = static_cast<uint8_t>(row[x] >> 24);
      if (line.At(x, y).a == 0) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = y + 1;
    }
  }
  return right == 0 ? Bitmap() : line.Crop({left, top, right - left, bottom - top});
}

bool IsSurroundedByInk(const Bitmap& ink, int x, int y) {
  // The alphas joined by & give 255 only when all five are 255. Texels on the picture's border
  // always count as edge.
  return x > 0 && y > 0 && x + 1 < ink.width && y + 1 < ink.height &&
         (ink.At(x, y).a & ink.At(x - 1, y).a & ink.At(x + 1, y).a & ink.At(x, y - 1).a &
          ink.At(x, y + 1).a) == 255;
}

// Stamps a soft disc on every texel of the ink's edge. The result is `radius` + 1 larger on each side.
Bitmap Grow(const Bitmap& ink, int radius) {
  const int margin = radius + 1;
  std::vector<int16_t> disc;
  for (int y = -radius; y <= radius; ++y) {
    for (int x = -radius; x <= radius; ++x) {
      // Depth falls by 255 a texel, reaching 0 at the radius and going negative beyond. With a
      // radius of 2 and full cover, a texel at distance 2 gets 0 + 255, and one at 2.24 gets -60 +
      // 255 = 195, which makes the soft rim.
      disc.push_back(static_cast<int16_t>((radius - std::sqrt(x * x + y * y)) * 255));
    }
  }
  Bitmap grown(ink.width + 2 * margin, ink.height + 2 * margin);
  std::vector<int16_t> depths(grown.texels.size());
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width; ++x) {
      const int cover = ink.At(x, y).a;
      if (cover == 0) continue;
      if (IsSurroundedByInk(ink, x, y)) {
        // This may lower a greater depth, which changes nothing since depths are capped at 255 in
        // the end.
        depths[(y + margin) * grown.width + x + margin] = 255;
        continue;
      }
      const int16_t* depth = disc.data();
      // The ink texel lies at row y + margin, so the disc's rows run from radius above it to
      // radius below, starting at y + 1.
      for (int row = y + 1; row <= y + 1 + 2 * radius; ++row) {
        for (int16_t& deepest : std::span(&depths[row * grown.width + x + 1], 2 * radius + 1)) {
          // GlyphOf limits the radius to the size, at most 112, so the greatest sum is 112 * 255 +
          // 255 = 28815 and fits in 16 bits.
          deepest = std::max(deepest, static_cast<int16_t>(*depth++ + cover));
        }
      }
    }
  }
  for (size_t i = 0; i < depths.size(); ++i) {
    grown.texels[i].a = static_cast<uint8_t>(std::min<int>(depths[i], 255));
  }
  return grown;
}

}  // namespace

struct Fonts::Cache {
  // One face for each script, set to the size asked for: a face of its own for each size would hold the
  // font's tables again.
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  // Indexed by IsHangul: the main font first, then the Hangul one.
  Face faces[2];
  std::unordered_map<char32_t, float> advances;
  std::unordered_map<uint64_t, Glyph> glyphs;

  Cache() { TTF_Init(); }
  ~Cache() {
    for (const Face& face : faces) {
      if (face.font) TTF_CloseFont(face.font);
    }
    TTF_Quit();
  }

  // The face is shared by all sizes of its script, so the result has the size asked for only until
  // the next call.
  TTF_Font* FontFor(char32_t code, int size) {
    Face& face = faces[IsHangul(code)];
    const char* file = IsHangul(code) ? kHangulFont : kMainFont;
    if (!face.font) {
      SDL_RWops* const source = OpenFontFile(file);
      // The 1 hands the stream over to SDL_ttf, which closes it with the font.
      face.font = source ? TTF_OpenFontRW(source, 1, size) : nullptr;
      if (!face.font) throw FatalError(fmt::format("Cannot read the font {}", file));
      TTF_SetFontHinting(face.font, TTF_HINTING_NONE);
      face.size = size;
    }
    if (face.size != size && TTF_SetFontSize(face.font, size) != 0) {
      throw FatalError(fmt::format("Cannot size the font {}", file));
    }
    face.size = size;
    return face.font;
  }

  Glyph Make(char32_t code, int size, int radius) {
    TTF_Font* font = FontFor(code, size);
    const Bitmap ink = RenderInk(font, code);
    if (ink.texels.empty()) return {};
    int left = 0, top = 0;
    TTF_GlyphMetrics32(font, code, &left, nullptr, nullptr, &top, nullptr);
    const Bitmap picture = Grow(ink, radius);
    const float perTexel = ScaleOf(code) / static_cast<float>(size);
    const auto at = [perTexel](int x, int y) {
      return Vec2{static_cast<float>(x), static_cast<float>(y)} * perTexel;
    };
    const int margin = radius + 1;
    // The baseline is at 0 and y grows upwards. Ink of 20 by 30 with left 2, top 28 and a radius
    // of 3 spans -2 to 26 and -6 to 32, which is the 28 by 38 of the grown picture, before scaling
    // to font sizes.
    return {SpriteLibrary::Instance().Store(picture),
            {at(left - margin, top - ink.height - margin), at(left + ink.width + margin, top + margin)}};
  }
};

Fonts::Fonts() : cache_(std::make_unique<Cache>()) {}
Fonts::~Fonts() = default;

float Fonts::Advance(char32_t code) {
  const auto [entry, isNew] = cache_->advances.try_emplace(code);
  if (isNew) {
    int advance = 0;
    TTF_GlyphMetrics32(cache_->FontFor(code, kMeasuringSize), code, nullptr, nullptr, nullptr, nullptr,
                       &advance);
    entry->second = static_cast<float>(advance) * ScaleOf(code) / kMeasuringSize;
  }
  return entry->second;
}

const Fonts::Glyph& Fonts::GlyphOf(char32_t code, float pixelSize, float outline) {
  // The search leaves out the last size, so that it becomes the answer when none is large enough.
  // A pixelSize of 30 needs 39 and gets 40; one of 100 needs 130 and gets 112.
  const int size = *std::find_if(std::begin(kPixelSizes), std::end(kPixelSizes) - 1, [pixelSize](int each) {
    return static_cast<float>(each) >= pixelSize * kOversampling;
  });
  // Up to 0.3 of a texel is dropped before rounding up: 2.2 texels give 2, and 2.4 give 3.
  const int radius =
      std::clamp(static_cast<int>(std::ceil(outline * static_cast<float>(size) - 0.3f)), 0, size);
  // Size and radius are below 256, so each has its own eight bits under the code. References to
  // the entries survive later insertions.
  const auto [entry, isNew] = cache_->glyphs.try_emplace(uint64_t{code} << 16 | size << 8 | radius);
  if (isNew) entry->second = cache_->Make(code, size, radius);
  return entry->second;
}

bool Fonts::HasInk(char32_t code) {
  TTF_Font* font = cache_->FontFor(code, kPixelSizes[0]);
  // A character the font lacks is ruled out first, since rendering it may draw a placeholder that
  // has ink.
  return TTF_GlyphIsProvided32(font, code) && !RenderInk(font, code).texels.empty();
}

}  // namespace cellworks
