#include "bake/art/Packer.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>

namespace cellworks::bake {
namespace {

// Places as many of the rectangles as fit on one page, which is about square if they are few.
void FillPage(std::vector<stbrp_rect>& rects) {
  double area = 0;
  int widest = 0;
  for (const stbrp_rect& rect : rects) {
    area += rect.w * rect.h;
    widest = std::max<int>(widest, rect.w);
  }
  const int width = std::clamp(static_cast<int>(std::sqrt(area) * 1.15), widest, kPageSide);
  std::vector<stbrp_node> nodes(width);
  stbrp_context context;
  stbrp_init_target(&context, width, kPageSide, nodes.data(), width);
  stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
}

}  // namespace

Packing Pack(std::span<const Picture> pictures) {
  std::vector<size_t> firstEqual;
  std::vector<stbrp_rect> waiting;
  for (const Picture& picture : pictures) {
    const int id = static_cast<int>(firstEqual.size());
    firstEqual.push_back(std::find(pictures.begin(), pictures.end(), picture) - pictures.begin());
    if (&pictures[firstEqual.back()] != &picture) continue;
    waiting.push_back(
        {.id = id, .w = picture.width() + 2 * kPageMargin, .h = picture.height() + 2 * kPageMargin});
  }

  Packing packing;
  packing.places.resize(pictures.size());
  while (!waiting.empty()) {
    FillPage(waiting);
    const auto placed = std::stable_partition(waiting.begin(), waiting.end(),
                                              [](const stbrp_rect& rect) { return !rect.was_packed; });
    int width = 0, height = 0;
    for (const stbrp_rect& rect : std::span(placed, waiting.end())) {
      width = std::max(width, rect.x + rect.w);
      height = std::max(height, rect.y + rect.h);
    }
    Picture page(width, height);
    for (const stbrp_rect& rect : std::span(placed, waiting.end())) {
      const Packing::Place place{packing.pages.size(), rect.x + kPageMargin, rect.y + kPageMargin};
      page.Paste(pictures[rect.id], place.x, place.y, kPageMargin);
      packing.places[rect.id] = place;
    }
    packing.pages.push_back(std::move(page));
    waiting.erase(placed, waiting.end());
  }
  for (size_t i = 0; i < pictures.size(); ++i) packing.places[i] = packing.places[firstEqual[i]];
  return packing;
}

}  // namespace cellworks::bake
