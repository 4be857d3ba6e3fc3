/*
 * Turns the rows of an index into sprites whose textures lie on baked pages, and packs pictures
 * made at run time onto pages of its own. Baked rows are all read in the constructor, which fills
 * the maps that lookups by name and by atlas then use. Recoloured and plain pictures are made on
 * first request, go through the same shelf packing and are remembered. Regions and sprites hold
 * pointers into the library's containers, so those must keep their elements in place.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

#include "engine/core/Log.h"

namespace cellworks {
namespace {

// Large enough for the glyphs of a whole session: text that spans two pages takes many draw calls.
constexpr int kMadePageSide = 2048;
constexpr int kShelfStep = 8;
constexpr int kBakedMargin = 2;

// The columns of the index.
enum Column {
  kName,
  kAtlas,
  kPage,
  kPageW,
  kPageH,
  kOffset,
  kBytes,
  kX,
  kY,
  kW,
  kH,
  kTrimX,
  kTrimY,
  kFullW,
  kFullH,
  kWidth,
  kHeight,
  kLeft,
  kTop,
  kRight,
  kBottom,
  kColumns
};

// Turning a hue can push a channel below 0 or above 255, and casting such a float straight to a
// byte would be undefined.
uint8_t ToChannel(float value) {
  return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// The weights add up to 256, so white stays 255. Alpha is left as it was.
void MakeGrey(Bitmap& picture) {
  for (Texel& t : picture.texels) {
    t.r = t.g = t.b = static_cast<uint8_t>((t.r * 77 + t.g * 150 + t.b * 29) >> 8);
  }
}

// A rotation about the grey axis of the colour cube.
void TurnHue(Bitmap& picture, int degrees) {
  const float angle = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180;
  const float shared = (1 - std::cos(angle)) / 3;
  const float skew = std::sin(angle) * std::numbers::inv_sqrt3_v<float>;
  // The three weights add up to 1, which leaves greys unchanged. At 120 degrees they come to 0, 0
  // and 1, so red takes the old blue, green the old red and blue the old green.
  const auto mix = [same = std::cos(angle) + shared, shared, skew](float own, float next, float last) {
    return ToChannel(own * same + next * (shared - skew) + last * (shared + skew));
  };
  for (Texel& t : picture.texels) t = {mix(t.r, t.g, t.b), mix(t.g, t.b, t.r), mix(t.b, t.r, t.g), t.a};
}

}  // namespace

SpriteLibrary::SpriteLibrary(const std::string& folder) {
  std::ifstream index(folder + "/index.tsv");
  std::string row;
  // The first line is dropped unparsed.
  std::getline(index, row);
  while (std::getline(index, row)) AddRow(row, folder);
}

void SpriteLibrary::AddRow(std::string_view row, const std::string& folder) {
  const std::vector<std::string_view> cells = Split(row, '\t');
  const auto badRow = [&] { return FatalError(fmt::format("{}/index.tsv has a bad row: {}", folder, row)); };
  const auto number = [&](Column column) {
    const auto value = cells.size() == kColumns ? ParseFloat(cells[column]) : std::nullopt;
    if (!value) throw badRow();
    return *value;
  };
  const auto whole = [&](Column column) {
    const auto value = cells.size() == kColumns ? ParseInt(cells[column]) : std::nullopt;
    if (!value || *value < 0) throw badRow();
    return *value;
  };

  // This must come before any cell is read directly: `whole` also rejects a row with the wrong
  // number of cells.
  const TexelRect place{whole(kX) - kBakedMargin, whole(kY) - kBakedMargin, whole(kW) + 2 * kBakedMargin,
                        whole(kH) + 2 * kBakedMargin};
  const auto [entry, isNew] = bakedPages_.try_emplace(std::string(cells[kPage]));
  Page& page = entry->second;
  if (isNew) page = {whole(kPageW), whole(kPageH), folder + '/' + entry->first};
  const Texture::Bytes bytes{whole(kOffset), whole(kBytes)};
  // A row with a known page and offset gets the existing texture, and its own `place` goes unused.
  Texture& texture = bakedTextures_.try_emplace({&page, bytes.offset}, page, place, bytes).first->second;

  const Vec2 perTexel{1 / number(kFullW), 1 / number(kFullH)};
  // The trim counts from the top, but `stored` from the bottom: a full height of 100, trim of 10
  // and height of 60 give 30, so 0.3 to 0.9.
  const Vec2 low{number(kTrimX), number(kFullH) - number(kTrimY) - number(kH)};
  Sprite& sprite = sprites_[std::string(cells[kName])];
  sprite = {.name = std::string(cells[kName]),
            .size = {number(kWidth), number(kHeight)},
            .region = {&texture, {kBakedMargin, kBakedMargin, whole(kW), whole(kH)}},
            .stored = {low * perTexel, (low + Vec2{number(kW), number(kH)}) * perTexel},
            .lowBorder = {number(kLeft), number(kBottom)},
            .highBorder = {number(kRight), number(kTop)}};
  atlases_[std::string(cells[kAtlas])].push_back(&sprite);
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
  const auto found = sprites_.find(name);
  return found == sprites_.end() ? nullptr : &found->second;
}

std::span<const Sprite* const> SpriteLibrary::OfAtlas(std::string_view atlas) const {
  const auto found = atlases_.find(atlas);
  if (found == atlases_.end()) return {};
  return found->second;
}

Region SpriteLibrary::Recolored(const Sprite& sprite, bool grey, int hueDegrees) {
  if (!grey && hueDegrees == 0) return sprite.region;
  // Grey ignores the hue, so all grey requests share one key.
  Region& variant = recolored_[{&sprite, grey, grey ? 0 : hueDegrees}];
  if (!variant.texture) {
    Bitmap picture = sprite.region.texture->Pixels().Crop(sprite.region.rect);
    // The crop is a copy, so the source's pixels can go; `Pixels` reads them again when needed.
    sprite.region.texture->Unload();
    grey ? MakeGrey(picture) : TurnHue(picture, hueDegrees);
    variant = Store(picture);
  }
  return variant;
}

Region SpriteLibrary::Solid() {
  if (!solid_.texture) {
    Bitmap white(1, 1);
    white.At(0, 0).a = 255;
    solid_ = Store(white);
  }
  return solid_;
}

Region SpriteLibrary::Store(const Bitmap& picture) {
  const int width = picture.width + 2;
  // Rounding lets pictures of similar height share a shelf: a height of 10 needs 12 with its
  // margin and takes 16.
  const int height = (picture.height + 2 + kShelfStep - 1) / kShelfStep * kShelfStep;
  auto shelf = std::ranges::find_if(
      shelves_, [&](TexelRect s) { return s.height == height && s.width + width <= kMadePageSide; });
  if (shelf == shelves_.end()) {
    int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    // An oversized picture gets a page that grows to fit it. Clearing the shelves ends the packing
    // of the previous page, so they only ever describe `madePages_.back()`.
    if (madePages_.empty() || top + height > kMadePageSide || width > kMadePageSide) {
      madePages_.push_back({std::max(width, kMadePageSide), std::max(height, kMadePageSide)});
      shelves_.clear();
      top = 0;
    }
    shelf = shelves_.insert(shelves_.end(), {0, top, 0, height});
  }
  Texture& texture =
      madeTextures_.emplace_back(madePages_.back(), shelf->width, shelf->y, picture.WithMargin());
  shelf->width += width;
  // Skips the one-texel margin that `WithMargin` added.
  return {&texture, {1, 1, picture.width, picture.height}};
}

const Sprite* FindSprite(std::string_view name) {
  return SpriteLibrary::Instance().Find(name);
}

std::span<const Sprite* const> SpritesOfAtlas(std::string_view atlas) {
  return SpriteLibrary::Instance().OfAtlas(atlas);
}

}  // namespace cellworks
