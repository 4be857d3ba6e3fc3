/*
 * Expands one source, renders its sprites at the chosen zoom, lays them out in rows and writes the
 * sheet as a PNG. Captions and boxes are drawn first as one SVG, and DrawOver then blends the
 * pictures into their cells.
 */
#include "bake/art/ContactSheet.h"

#include <fmt/core.h>

#include <algorithm>

#include "bake/Parallel.h"
#include "bake/art/ArtLibrary.h"
#include "bake/art/Picture.h"

namespace cellworks::bake {
namespace {

constexpr int kSheetWidth = 1500;
constexpr int kGap = 8;
constexpr int kCaptionHeight = 14;
constexpr int kCaptionLetterWidth = 6;

void DrawOver(Picture& sheet, const Picture& picture, const Box& cell) {
  for (int y = 0; y < cell.height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      const Pixel over = picture.At(x, y);
      Pixel& under = sheet.At(cell.x + x, cell.y + y);
      // Alpha weighs the two colors: 200 over 100 with alpha 51 gives 100 + 100 * 51 / 255 = 120.
      const auto blend = [&](int a, int b) { return static_cast<uint8_t>(a + (b - a) * over.a / 255); };
      under = {blend(under.r, over.r), blend(under.g, over.g), blend(under.b, over.b), 255};
    }
  }
}

}  // namespace

void WriteContactSheet(const fs::path& artFolder, const fs::path& source, const fs::path& png,
                       const SheetOptions& options) {
  std::vector<Sprite> sprites = ArtLibrary(artFolder).Expand(source);
  // An empty `only` is found in every name, so it keeps all sprites.
  std::erase_if(sprites,
                [&](const Sprite& sprite) { return sprite.name.find(options.only) == std::string::npos; });
  if (sprites.empty()) throw std::runtime_error("there is no sprite to show");
  std::vector<Picture> pictures(sprites.size());
  ParallelFor(sprites.size(), [&](size_t i) {
    sprites[i].scale = options.zoom;
    pictures[i] = Picture::Render(sprites[i]);
  });

  std::vector<Box> cells;
  std::string backing;
  int x = kGap, y = kGap, width = 0, height = 0;
  for (size_t i = 0; i < sprites.size(); ++i) {
    // A long name can need more room than its picture: 20 letters take 120 pixels.
    const int room =
        std::max(pictures[i].width(), kCaptionLetterWidth * static_cast<int>(sprites[i].name.size()));
    // The first test keeps a picture wider than the sheet from leaving an empty row before it.
    if (x > kGap && x + room > kSheetWidth) {
      x = kGap;
      y = height;
    }
    const Box& cell =
        cells.emplace_back(Box{x, y + kCaptionHeight, pictures[i].width(), pictures[i].height()});
    backing += fmt::format(
        R"(<text x="{}" y="{}">{}</text><rect x="{}" y="{}" width="{}" height="{}" fill="#b4c4cc"/>)", x,
        cell.y - 3, sprites[i].name, cell.x, cell.y, cell.width, cell.height);
    x += room + kGap;
    width = std::max(width, x);
    height = std::max(height, cell.y + cell.height + kGap);
  }

  // At scale 1 the SVG's units are pixels, so its boxes fall where DrawOver puts the pictures.
  Picture sheet = Picture::Render(
      {.width = 1.0 * width,
       .height = 1.0 * height,
       .scale = 1,
       .svg =
           fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" font-family="sans-serif" font-size="10">)"
                       R"(<rect width="{}" height="{}" fill="#d5dfe3"/>{}</svg>)",
                       width, height, backing)});
  for (size_t i = 0; i < pictures.size(); ++i) DrawOver(sheet, pictures[i], cells[i]);
  WriteFile(png, sheet.EncodePng());
}

}  // namespace cellworks::bake
