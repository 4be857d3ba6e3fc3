/*
 * Turns a sprite's SVG into pixels and offers the steps that ready them for a page: trimming,
 * colour bleeding, pasting and encoding. Cairo draws with premultiplied alpha, so rendering ends
 * by converting to the straight alpha that the other methods expect. Pixels lie row by row without
 * padding, which both encoders rely on.
 */
#include "bake/art/Picture.h"

#include <fmt/core.h>
#include <librsvg/rsvg.h>
#include <stb_image_write.h>
#include <zstd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace cellworks::bake {
namespace {

template <class T, class Release>
std::unique_ptr<T, Release> Own(T* object, Release release) {
  return {object, release};
}

// Half of alpha is added to round to nearest: red 64 at alpha 128 gives (16320 + 64) / 128 = 128.
// Zero alpha returns early, as it cannot divide.
Pixel Unpremultiply(uint32_t argb) {
  const uint32_t alpha = argb >> 24;
  if (alpha == 0) return {};
  const auto channel = [&](int shift) {
    return static_cast<uint8_t>((((argb >> shift) & 255) * 255 + alpha / 2) / alpha);
  };
  return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

}  // namespace

Picture Picture::Render(const Sprite& sprite) {
  const auto pixels = [&](double units) {
    // Even a tiny sprite keeps one pixel a side.
    return std::max(1, static_cast<int>(std::lround(units * sprite.scale)));
  };
  Picture picture(pixels(sprite.width), pixels(sprite.height));
  std::vector<uint32_t> argb(picture.pixels_.size());
  // The surface draws straight into `argb`, which is declared first so that it outlives both
  // surface and canvas.
  const auto surface = Own(
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32,
                                          picture.width_, picture.height_, picture.width_ * 4),
      cairo_surface_destroy);
  const auto canvas = Own(cairo_create(surface.get()), cairo_destroy);

  GError* error = nullptr;
  const auto* svg = reinterpret_cast<const guint8*>(sprite.svg.data());
  const auto document = Own(rsvg_handle_new_from_data(svg, sprite.svg.size(), &error), g_object_unref);
  const RsvgRectangle viewport{0, 0, 1.0 * picture.width_, 1.0 * picture.height_};
  if (!document || !rsvg_handle_render_document(document.get(), canvas.get(), &viewport, &error)) {
    const auto owned = Own(error, g_error_free);
    throw std::runtime_error(fmt::format("{}: {}: {}", sprite.source, sprite.name, owned->message));
  }
  // Cairo may hold back drawing until a flush, so this comes before the pixels are read.
  cairo_surface_flush(surface.get());
  std::transform(argb.begin(), argb.end(), picture.pixels_.begin(), Unpremultiply);
  return picture;
}

Box Picture::VisibleBox() const {
  int left = width_, top = height_, right = 0, bottom = 0;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (At(x, y).a == 0) continue;
      left = std::min(left, std::max(x - 1, 0));
      top = std::min(top, std::max(y - 1, 0));
      // Right and bottom are exclusive: a lone visible pixel at x = 5 gives left 4 and right 7, a
      // width of 3.
      right = std::max(right, std::min(x + 2, width_));
      bottom = std::max(bottom, std::min(y + 2, height_));
    }
  }
  // Any visible pixel makes `right` at least 1, so 0 means that nothing was seen.
  return right == 0 ? Box{0, 0, 1, 1} : Box{left, top, right - left, bottom - top};
}

Picture Picture::Crop(Box box) const {
  Picture part(box.width, box.height);
  for (int y = 0; y < box.height; ++y) std::copy_n(&At(box.x, box.y + y), box.width, &part.At(0, y));
  return part;
}

void Picture::BleedColors() {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (At(x, y).a != 0) continue;
      for (int i = 0; i < 9; ++i) {
        const Pixel near =
            At(std::clamp(x + i % 3 - 1, 0, width_ - 1), std::clamp(y + i / 3 - 1, 0, height_ - 1));
        // Alpha stays 0, so a filled pixel never serves as a source and colour spreads just one
        // pixel. The last visible neighbour in row order wins.
        if (near.a != 0) At(x, y) = {near.r, near.g, near.b, 0};
      }
    }
  }
}

// The target needs `margin` pixels of room around the picture, since `At` does not check its
// range.
void Picture::Paste(const Picture& picture, int x, int y, int margin) {
  for (int row = -margin; row < picture.height_ + margin; ++row) {
    for (int column = -margin; column < picture.width_ + margin; ++column) {
      At(x + column, y + row) =
          picture.At(std::clamp(column, 0, picture.width_ - 1), std::clamp(row, 0, picture.height_ - 1));
    }
  }
}

std::string Picture::EncodePng() const {
  std::string png;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
  };
  if (!stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4)) {
    throw std::runtime_error("cannot encode a picture");
  }
  return png;
}

std::string Picture::Compress() const {
  constexpr int kLevel = 7;
  const size_t size = pixels_.size() * sizeof(Pixel);
  std::string packed(ZSTD_compressBound(size), '\0');
  const size_t written = ZSTD_compress(packed.data(), packed.size(), pixels_.data(), size, kLevel);
  if (ZSTD_isError(written)) throw std::runtime_error("cannot compress a picture");
  // The buffer was sized for the worst case; only the written part is the frame.
  packed.resize(written);
  return packed;
}

}  // namespace cellworks::bake
