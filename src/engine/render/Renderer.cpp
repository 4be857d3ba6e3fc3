#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Scene.h"

namespace cellworks {
namespace {

constexpr Texel kBarColor{0x1f, 0x14, 0x29, 0xff};
// Bytes of baked pages beyond which those out of sight give their memory back.
constexpr size_t kPageBudget = 42 << 20;

struct DestroyTexture {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using DeviceTexture = std::unique_ptr<SDL_Texture, DestroyTexture>;

SDL_Color ToBytes(Color color) {
  const auto byte = [](float channel) { return static_cast<Uint8>(std::lround(Clamp01(channel) * 255)); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace

class Renderer::Impl {
 public:
  Impl(SDL_Renderer* target, PageLoading loading) : target_(target), loading_(loading) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(target, &info);
    isSoftware_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }

  void Draw() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(target_, &width, &height);
    if (width <= 0 || height <= 0) return;
    const Vec2 output{static_cast<float>(width), static_cast<float>(height)};
    const float scale = std::min(output.x / Scene::ScreenSize().x, output.y / Scene::ScreenSize().y);
    toPixels_ = {{scale, 0}, {0, -scale}, output / 2};

    list.Build(scale);
    ++frameNumber_;
    for (const DrawList::Batch& batch : list.Batches()) pages_[batch.texture].lastDrawn = frameNumber_;
    DropPagesOverBudget();
    isSoftware_ ? DrawInMemory(width, height) : DrawOnDevice();
  }

  DrawList list;

 private:
  struct Page {
    DeviceTexture copy;
    Vec2 perTexel;
    int revision = -1;
    int64_t lastDrawn = 0;
  };

  bool IsReady(const DrawList::Batch& batch) const {
    return loading_ == PageLoading::AtOnce || batch.texture->Prefetch();
  }

  // Those drawn longest ago go first, and never one that this frame draws.
  void DropPagesOverBudget() {
    size_t held = 0;
    for (const auto& [texture, page] : pages_) held += texture->UnloadableBytes();
    while (held > kPageBudget) {
      const auto oldest =
          std::ranges::min_element(pages_, {}, [](const auto& entry) { return entry.second.lastDrawn; });
      if (oldest->second.lastDrawn == frameNumber_) return;
      held -= oldest->first->UnloadableBytes();
      oldest->first->Unload();
      pages_.erase(oldest);
    }
  }

  void Upload(const Bitmap& pixels, DeviceTexture& copy) const {
    if (!copy) {
      copy.reset(SDL_CreateTexture(target_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                   pixels.height));
    }
    if (!copy || SDL_UpdateTexture(copy.get(), nullptr, pixels.texels.data(), pixels.width * 4) != 0) {
      throw FatalError(fmt::format("Cannot make a texture: {}", SDL_GetError()));
    }
  }

  void DrawInMemory(int width, int height) {
    if (frame_.width != width || frame_.height != height) {
      frame_ = Bitmap(width, height);
      frameCopy_.reset();
    }
    std::ranges::fill(frame_.texels, kBarColor);
    for (const DrawList::Batch& batch : list.Batches()) {
      if (IsReady(batch)) Rasterize(batch, toPixels_, frame_);
    }
    Upload(frame_, frameCopy_);
    SDL_RenderCopy(target_, frameCopy_.get(), nullptr, nullptr);
  }

  void DrawOnDevice() {
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawColor(target_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
    SDL_RenderClear(target_);
    for (const DrawList::Batch& batch : list.Batches()) {
      if (!IsReady(batch)) continue;
      const Page& page = CurrentPage(*batch.texture);
      vertices_.clear();
      for (const DrawList::Shape& shape : batch.shapes) AddVertices(shape, page.perTexel);
      const Rect box = toPixels_.Bounds(batch.clip);
      const auto round = [](float value) { return static_cast<int>(std::lround(value)); };
      const SDL_Rect clip{round(box.min.x), round(box.min.y), round(box.Size().x), round(box.Size().y)};
      SDL_RenderSetClipRect(target_, &clip);
      SDL_RenderGeometry(target_, page.copy.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                         nullptr, 0);
    }
  }

  const Page& CurrentPage(Texture& texture) {
    Page& page = pages_[&texture];
    if (std::exchange(page.revision, texture.Revision()) == texture.Revision()) return page;
    const Bitmap& pixels = texture.Pixels();
    Upload(pixels, page.copy);
    page.perTexel = {1.0f / static_cast<float>(pixels.width), 1.0f / static_cast<float>(pixels.height)};
    SDL_SetTextureBlendMode(page.copy.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page.copy.get(), SDL_ScaleModeLinear);
    return page;
  }

  void AddVertices(const DrawList::Shape& shape, Vec2 perTexel) {
    static constexpr Vec2 kCorners[] = {{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 1}};
    const SDL_Color color = ToBytes(shape.color);
    for (const Vec2 corner : std::span(kCorners, shape.isTriangle ? 3 : 6)) {
      const Vec2 at = toPixels_.Apply(shape.toWorld.Apply(corner));
      const Vec2 uv = shape.toTexels.Apply(corner) * perTexel;
      vertices_.push_back({{at.x, at.y}, color, {Clamp01(uv.x), Clamp01(uv.y)}});
    }
  }

  SDL_Renderer* target_;
  PageLoading loading_;
  bool isSoftware_ = false;
  int64_t frameNumber_ = 0;
  Affine toPixels_;
  std::unordered_map<Texture*, Page> pages_;
  std::vector<SDL_Vertex> vertices_;
  Bitmap frame_;
  DeviceTexture frameCopy_;
};

Renderer::Renderer(SDL_Renderer* target, PageLoading loading)
    : impl_(std::make_unique<Impl>(target, loading)) {}
Renderer::~Renderer() = default;

void Renderer::Draw() {
  impl_->Draw();
}

int Renderer::DrawCalls() const {
  return static_cast<int>(impl_->list.Batches().size());
}

}  // namespace cellworks
