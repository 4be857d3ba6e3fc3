#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"

namespace cellworks {

Bitmap Bitmap::Crop(TexelRect part) const {
  Bitmap cropped(part.width, part.height);
  for (int y = 0; y < part.height; ++y) std::copy_n(&At(part.x, part.y + y), part.width, &cropped.At(0, y));
  return cropped;
}

const Bitmap& Texture::Pixels() {
  if (!bitmap_.texels.empty()) return bitmap_;
  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> page(IMG_Load(file_.c_str()), SDL_FreeSurface);
  if (page) bitmap_ = Bitmap(page->w, page->h);
  if (!page || SDL_ConvertPixels(page->w, page->h, page->format->format, page->pixels, page->pitch,
                                 SDL_PIXELFORMAT_RGBA32, bitmap_.texels.data(), page->w * 4) != 0) {
    throw FatalError(fmt::format("Cannot read the picture {}: {}", file_, SDL_GetError()));
  }
  return bitmap_;
}

void Texture::Unload() {
  if (!file_.empty()) bitmap_ = {};
}

void Texture::Paste(const Bitmap& picture, int x, int y) {
  for (int row = -1; row <= picture.height; ++row) {
    for (int column = -1; column <= picture.width; ++column) {
      bitmap_.At(x + column, y + row) =
          picture.At(std::clamp(column, 0, picture.width - 1), std::clamp(row, 0, picture.height - 1));
    }
  }
  ++revision_;
}

}  // namespace cellworks
