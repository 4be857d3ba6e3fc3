#include "engine/render/Texture.h"

#include <png.h>

#include <algorithm>
#include <future>

#include "engine/core/Log.h"

namespace cellworks {
namespace {

// Straight into place: SDL's loader would hold a second copy of the page.
Bitmap ReadPng(const std::string& file) {
  png_image image{.version = PNG_IMAGE_VERSION};
  if (png_image_begin_read_from_file(&image, file.c_str())) {
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, bitmap.texels.data(), 0, nullptr)) return bitmap;
  }
  throw FatalError(fmt::format("Cannot read the picture {}: {}", file, image.message));
}

}  // namespace

Bitmap Bitmap::Crop(TexelRect part) const {
  Bitmap cropped(part.width, part.height);
  for (int y = 0; y < part.height; ++y) std::copy_n(&At(part.x, part.y + y), part.width, &cropped.At(0, y));
  return cropped;
}

struct Texture::Reading {
  std::future<Bitmap> result;
};

Texture::Texture(std::string file) : file_(std::move(file)) {}
Texture::Texture(int width, int height) : bitmap_(width, height) {}
Texture::~Texture() = default;

const Bitmap& Texture::Pixels() {
  if (!bitmap_.texels.empty()) return bitmap_;
  const std::unique_ptr<Reading> reading = std::move(reading_);
  return bitmap_ = reading ? reading->result.get() : ReadPng(file_);
}

bool Texture::Prefetch() {
  if (!bitmap_.texels.empty()) return true;
  if (!reading_) {
    reading_ = std::make_unique<Reading>(std::async(std::launch::async, ReadPng, file_));
  }
  return reading_->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Texture::Unload() {
  if (file_.empty()) return;
  reading_.reset();
  bitmap_ = {};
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
