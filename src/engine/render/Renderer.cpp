/*
 * Draws the scene's list by one of three paths: onto a window's surface, into a bitmap that a
 * software SDL renderer then shows, or as textured triangles on a graphics card. The constructor
 * settles the path, and each frame fits the scene to the output, builds the list, draws it and
 * then frees what has gone unused. The two paths in memory note when each texture was last listed,
 * while the card's path keeps a time for each page. Those times decide what is freed, so they are
 * written before the clean-up runs.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/PixelOrder.h"
#include "engine/render/TiledFrame.h"
#include "engine/scene/Scene.h"

namespace cellworks {
namespace {

// What has not been drawn for this long gives its memory back.
constexpr double kIdleSeconds = 10;
// A picture out of the list for this long gives its pixels back but keeps its runs: what a drag scrolls
// by would otherwise stay unpacked for the longer time. Pictures in sight keep theirs, so that the first
// frame of a drag unpacks nothing.
constexpr double kUnlistedSeconds = 1;

// Lets a unique_ptr own an SDL texture, so that erasing a page or replacing the frame's copy frees
// it.
struct DestroyTexture {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using DeviceTexture = std::unique_ptr<SDL_Texture, DestroyTexture>;

SDL_Color ToBytes(Color color) {
  const auto byte = [](float channel) { return static_cast<Uint8>(std::lround(Clamp01(channel) * 255)); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace

// Exactly one of `target_` and `window_` is set, and `Draw` tells the paths apart by `window_`
// first. Neither is owned here.
class Renderer::Impl {
 public:
  explicit Impl(SDL_Renderer* target) : target_(target) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(target, &info);
    isSoftware_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }

  explicit Impl(SDL_Window* window) : window_(window), isSoftware_(true) {
    // SDL looks at this hint when it makes the window's surface, so it is set before the first
    // `SDL_GetWindowSurface`.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }

  void Draw() {
    int width = 0, height = 0;
    SDL_Surface* surface = nullptr;
    if (window_) {
      surface = SDL_GetWindowSurface(window_);
      if (!surface) return log::Warn("The window cannot be drawn on: {}", SDL_GetError());
      width = surface->w, height = surface->h;
    } else {
      SDL_GetRendererOutputSize(target_, &width, &height);
    }
    if (width <= 0 || height <= 0) return;
    const Vec2 output{static_cast<float>(width), static_cast<float>(height)};
    // The smaller ratio lets the whole screen fit: one of 800 by 600 in an output of 1600 by 900
    // gets min(2, 1.5) = 1.5, which leaves bars 200 pixels wide at the left and right.
    const float scale = std::min(output.x / Scene::ScreenSize().x, output.y / Scene::ScreenSize().y);
    // The world's origin lands in the middle of the output, and the negative y axis turns the
    // world's upward y into the downward y of pixels.
    toPixels_ = {{scale, 0}, {0, -scale}, output / 2};

    list.Build(scale);
    if (surface) {
      DrawOnSurface(*surface, width, height);
      NoteRasterized();
    } else {
      isSoftware_ ? DrawInMemory(width, height) : DrawOnDevice();
    }
    DropWhatIsIdle();
  }

  DrawList list;
  TiledFrame tiles;

 private:
  // A page's copy on the card and the set of textures already in it. They are erased together, so
  // a page that comes back starts with an empty set and is filled again.
  struct DevicePage {
    DeviceTexture copy;
    std::unordered_set<const Texture*> uploaded;
    double lastDrawn = 0;
  };

  // Works in two steps: a texture last listed 3 seconds ago only drops its pixels, and one past 10
  // seconds is unloaded and forgotten. The keys are plain pointers used after a texture has left
  // the list, so a texture has to outlive its entry.
  void DropWhatIsIdle() {
    const double now = Time::RealNow();
    const double since = now - kIdleSeconds;
    std::erase_if(devicePages_, [since](const auto& entry) { return entry.second.lastDrawn < since; });
    std::erase_if(lastRasterized_, [since](const auto& entry) {
      if (entry.second < since) entry.first->Unload();
      return entry.second < since;
    });
    for (const auto& [texture, listed] : lastRasterized_) {
      if (listed < now - kUnlistedSeconds) texture->DropPixels();
    }
  }

  DeviceTexture Create(int width, int height) const {
    // RGBA32 means the bytes r, g, b, a in memory on any processor, which is how texels lie, so
    // uploads need no conversion.
    DeviceTexture made(
        SDL_CreateTexture(target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!made) throw FatalError(fmt::format("Cannot make a texture: {}", SDL_GetError()));
    return made;
  }

  static void Upload(const Bitmap& pixels, const DeviceTexture& copy, int x, int y) {
    const SDL_Rect place{x, y, pixels.width, pixels.height};
    if (SDL_UpdateTexture(copy.get(), &place, pixels.texels.data(), pixels.width * 4) != 0) {
      throw FatalError(fmt::format("Cannot fill a texture: {}", SDL_GetError()));
    }
  }

  void DrawInMemory(int width, int height) {
    // The bitmap and its copy change size together, since the upload below covers the copy from
    // corner to corner.
    if (frame_.width != width || frame_.height != height) {
      frame_ = Bitmap(width, height);
      frameCopy_ = Create(width, height);
    }
    TiledFrame::DrawWhole(list, toPixels_, frame_);
    NoteRasterized();
    Upload(frame_, frameCopy_, 0, 0);
    SDL_RenderCopy(target_, frameCopy_.get(), nullptr, nullptr);
  }

  // What is shown counts as drawn, though a kept tile did not draw it again.
  void NoteRasterized() {
    const double now = Time::RealNow();
    // The pieces of a frame or a line of text follow one another.
    const Texture* last = nullptr;
    for (const DrawList::Batch& batch : list.Batches()) {
      for (const DrawList::Shape& shape : batch.shapes) {
        // Skips the map for a texture that repeats the one before: the run A, A, B, A costs three
        // writes, not four.
        if (shape.texture != std::exchange(last, shape.texture)) lastRasterized_[shape.texture] = now;
      }
    }
  }

  // Each part goes into the surface as soon as it is drawn, while its pixels are at hand; then those that
  // changed are shown.
  void DrawOnSurface(SDL_Surface& surface, int width, int height) {
    // Both formats keep red, green and blue in the same bits, and the X one ignores the top byte,
    // so the same words serve for either.
    const bool isArgb = surface.format->format == SDL_PIXELFORMAT_ARGB8888 ||
                        surface.format->format == SDL_PIXELFORMAT_XRGB8888;
    const Bitmap& pixels = tiles.Pixels();
    const auto copy = [&](const PixelRect& part) {
      // The pitch counts bytes and may exceed the width of a row: with a pitch of 6400 and 4 bytes
      // a pixel, a part at (64, 2) starts at 12800 + 256 = 13056.
      auto* into = static_cast<Uint8*>(surface.pixels) + part.y * surface.pitch +
                   part.x * surface.format->BytesPerPixel;
      if (!isArgb) {
        SDL_ConvertPixels(part.width, part.height, SDL_PIXELFORMAT_RGBA32, &pixels.At(part.x, part.y),
                          pixels.width * 4, surface.format->format, into, surface.pitch);
        return;
      }
      for (int y = 0; y < part.height; ++y) {
        ToArgbWords({&pixels.At(part.x, part.y + y), static_cast<size_t>(part.width)},
                    reinterpret_cast<uint32_t*>(into + y * surface.pitch));
      }
    };
    // The lock spans the whole of `tiles.Draw`, because `copy` writes to the surface from within
    // it, and ends before the window is updated.
    if (SDL_MUSTLOCK(&surface)) SDL_LockSurface(&surface);
    const std::span<const PixelRect> changed = tiles.Draw(list, toPixels_, width, height, copy);
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    if (changed.empty()) return;
    rects_.clear();
    for (const PixelRect& part : changed) rects_.push_back({part.x, part.y, part.width, part.height});
    if (SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) != 0) {
      log::Warn("The window was not updated: {}", SDL_GetError());
    }
  }

  void DrawOnDevice() {
    SDL_RenderSetClipRect(target_, nullptr);
    // The whole output takes the bars' colour first; the batches then draw over it inside their
    // clips.
    SDL_SetRenderDrawColor(target_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
    SDL_RenderClear(target_);
    for (const DrawList::Batch& batch : list.Batches()) {
      SDL_Texture* page = PageFor(batch);
      vertices_.clear();
      for (const DrawList::Shape& shape : batch.shapes) AddVertices(shape);
      const Rect box = toPixels_.Bounds(batch.clip);
      const auto round = [](float value) { return static_cast<int>(std::lround(value)); };
      const SDL_Rect clip{round(box.min.x), round(box.min.y), round(box.Size().x), round(box.Size().y)};
      SDL_RenderSetClipRect(target_, &clip);
      // Without indices, each three vertices in turn make a triangle. One call does for a batch
      // because its shapes share a page.
      SDL_RenderGeometry(target_, page, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    }
  }

  // The page on the graphics card, holding at least what the batch draws.
  SDL_Texture* PageFor(const DrawList::Batch& batch) {
    DevicePage& page = devicePages_[batch.page];
    page.lastDrawn = Time::RealNow();
    if (!page.copy) {
      page.copy = Create(batch.page->width, batch.page->height);
      SDL_SetTextureBlendMode(page.copy.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(page.copy.get(), SDL_ScaleModeLinear);
    }
    for (const DrawList::Shape& shape : batch.shapes) {
      Texture& texture = *shape.texture;
      // The insertion fails for a texture that is already on the page, so each is uploaded once in
      // the life of the copy. Its own memory can go straight after, as the card now holds the
      // pixels.
      if (!page.uploaded.insert(&texture).second) continue;
      Upload(texture.Pixels(), page.copy, texture.place.x, texture.place.y);
      texture.Unload();
    }
    return page.copy.get();
  }

  void AddVertices(const DrawList::Shape& shape) {
    // The first three corners are the triangle shape, the half of the unit square where x + y is
    // at most 1; the other three complete the rectangle.
    static constexpr Vec2 kCorners[] = {{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 1}};
    const Texture& texture = *shape.texture;
    const Vec2 place{static_cast<float>(texture.place.x), static_cast<float>(texture.place.y)};
    const Vec2 perTexel{1 / static_cast<float>(texture.page.width),
                        1 / static_cast<float>(texture.page.height)};
    const SDL_Color color = ToBytes(shape.color);
    for (const Vec2 corner : std::span(kCorners, shape.isTriangle ? 3 : 6)) {
      const Vec2 at = toPixels_.Apply(shape.toWorld.Apply(corner));
      // Texels within the texture become a fraction of the page: a texture placed at x = 128 in a
      // page 1024 wide has its texel 32 at 160 / 1024 = 0.15625.
      const Vec2 uv = (place + shape.toTexels.Apply(corner)) * perTexel;
      // `SDL_RenderGeometry` refuses texture coordinates outside 0 to 1, which rounding at a
      // page's edge could give.
      vertices_.push_back({{at.x, at.y}, color, {Clamp01(uv.x), Clamp01(uv.y)}});
    }
  }

  SDL_Renderer* target_ = nullptr;
  SDL_Window* window_ = nullptr;
  bool isSoftware_ = false;
  Affine toPixels_;
  std::unordered_map<const Page*, DevicePage> devicePages_;
  std::unordered_map<Texture*, double> lastRasterized_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<SDL_Rect> rects_;
  Bitmap frame_;
  DeviceTexture frameCopy_;
};

Renderer::Renderer(SDL_Renderer* target) : impl_(std::make_unique<Impl>(target)) {}
Renderer::Renderer(SDL_Window* window) : impl_(std::make_unique<Impl>(window)) {}
// Defined here, where `Impl` is complete, as the unique_ptr needs in order to delete it.
Renderer::~Renderer() = default;

void Renderer::Draw() {
  impl_->Draw();
}

// Matters only to the window's path, the one that draws through `tiles`.
void Renderer::DrawAllNext() {
  impl_->tiles.Forget();
}

// Counts batches, which equals the geometry calls on a graphics card; the paths in memory report
// the same count.
int Renderer::DrawCalls() const {
  return static_cast<int>(impl_->list.Batches().size());
}

}  // namespace cellworks
