#include "engine/render/Texture.h"

#include <zstd.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"

namespace cellworks {

Bitmap Bitmap::Crop(TexelRect part) const {
  Bitmap cropped(part.width, part.height);
  for (int y = 0; y < part.height; ++y) std::copy_n(&At(part.x, part.y + y), part.width, &cropped.At(0, y));
  return cropped;
}

Bitmap Bitmap::WithMargin() const {
  Bitmap larger(width + 2, height + 2);
  for (int y = 0; y < larger.height; ++y) {
    for (int x = 0; x < larger.width; ++x) {
      larger.At(x, y) = At(std::clamp(x - 1, 0, width - 1), std::clamp(y - 1, 0, height - 1));
    }
  }
  return larger;
}

const Bitmap& Texture::Pixels() {
  if (!bitmap_.texels.empty()) return bitmap_;
  std::vector<char> packed(baked_.count);
  std::ifstream file(page.file, std::ios::binary);
  file.seekg(baked_.offset).read(packed.data(), baked_.count);

  Bitmap pixels(place.width, place.height);
  const size_t size = pixels.texels.size() * sizeof(Texel);
  if (!file || ZSTD_decompress(pixels.texels.data(), size, packed.data(), packed.size()) != size) {
    throw FatalError(fmt::format("Cannot read the pictures in {}", page.file));
  }
  bitmap_ = std::move(pixels);
  FindRuns();
  return bitmap_;
}

bool Texture::IsAll(const Runs& runs, TexelRect part) {
  const Bitmap& pixels = Pixels();
  const int left = std::max(part.x, 0), right = std::min(part.x + part.width, pixels.width) - 1;
  const int top = std::max(part.y, 0), bottom = std::min(part.y + part.height, pixels.height);
  if (left > right || top >= bottom) return false;
  for (int y = top; y < bottom; ++y) {
    if (runs[y].first > left || runs[y].second < right) return false;
  }
  return true;
}

void Texture::FindRuns() {
  const auto find = [this](uint8_t alpha) {
    Runs runs(bitmap_.height, {0, -1});
    for (int y = 0; y < bitmap_.height; ++y) {
      for (int x = 0; x < bitmap_.width;) {
        if (bitmap_.At(x, y).a != alpha) {
          ++x;
          continue;
        }
        const int first = x;
        while (x < bitmap_.width && bitmap_.At(x, y).a == alpha) ++x;
        if (x - 1 - first > runs[y].second - runs[y].first) runs[y] = {first, x - 1};
      }
    }
    return runs;
  };
  opaqueRuns_ = find(255);
  clearRuns_ = find(0);
}

void Texture::Unload() {
  if (page.file.empty()) return;
  bitmap_ = {};
  opaqueRuns_ = {};
  clearRuns_ = {};
}

}  // namespace cellworks
