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
  return bitmap_ = std::move(pixels);
}

void Texture::Unload() {
  if (!page.file.empty()) bitmap_ = {};
}

}  // namespace cellworks
