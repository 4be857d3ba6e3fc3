/*
 * Lays pictures out on pages and records where each one went. Equal pictures share one rectangle,
 * then page after page is filled until no rectangle waits. Each page's width is first tried out on
 * a copy of the rectangles, and a final fill at the chosen width sets the positions.
 */
#include "bake/art/Packer.h"

#include <stb_rect_pack.h>

#include <algorithm>

namespace cellworks::bake {
namespace {

constexpr int kWidthStep = 32;

// Places as many of the rectangles as fit on a page of this width, and gives the box around them.
Box FillPage(std::vector<stbrp_rect>& rects, int width) {
  // With one node per pixel of width, stb_rect_pack need not round widths up.
  std::vector<stbrp_node> nodes(width);
  stbrp_context context;
  stbrp_init_target(&context, width, kPageSide, nodes.data(), width);
  stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
  Box used;
  for (const stbrp_rect& rect : rects) {
    if (!rect.was_packed) continue;
    used.width = std::max(used.width, rect.x + rect.w);
    used.height = std::max(used.height, rect.y + rect.h);
  }
  return used;
}

// The width at which all of them take the least area; the full width when one page cannot hold them.
int BestWidth(std::vector<stbrp_rect> rects) {
  int best = kPageSide;
  int leastArea = kPageSide * kPageSide;
  for (int width = kWidthStep; width <= kPageSide; width += kWidthStep) {
    const Box used = FillPage(rects, width);
    // The comparison is strict, so of two widths with equal area the narrower wins.
    if (!std::ranges::all_of(rects, &stbrp_rect::was_packed) || used.width * used.height >= leastArea) {
      continue;
    }
    best = width;
    leastArea = used.width * used.height;
  }
  return best;
}

}  // namespace

Packing Pack(std::span<const Picture> pictures) {
  std::vector<size_t> firstEqual;
  std::vector<stbrp_rect> waiting;
  for (const Picture& picture : pictures) {
    const int id = static_cast<int>(firstEqual.size());
    firstEqual.push_back(std::find(pictures.begin(), pictures.end(), picture) - pictures.begin());
    if (&pictures[firstEqual.back()] != &picture) continue;
    // A 10 x 6 picture asks for 14 x 10, a margin on every side. The id is its index in
    // `pictures`.
    waiting.push_back(
        {.id = id, .w = picture.width() + 2 * kPageMargin, .h = picture.height() + 2 * kPageMargin});
  }

  Packing packing;
  packing.places.resize(pictures.size());
  // Ends because each round places something, which relies on no picture exceeding
  // `kLargestPicture`.
  while (!waiting.empty()) {
    const Box used = FillPage(waiting, BestWidth(waiting));
    // Placed rectangles go to the back, so that one erase at the end drops them.
    const auto placed = std::stable_partition(waiting.begin(), waiting.end(),
                                              [](const stbrp_rect& rect) { return !rect.was_packed; });
    Picture page(used.width, used.height);
    for (const stbrp_rect& rect : std::span(placed, waiting.end())) {
      const Packing::Place place{packing.pages.size(), rect.x + kPageMargin, rect.y + kPageMargin};
      page.Paste(pictures[rect.id], place.x, place.y, kPageMargin);
      packing.places[rect.id] = place;
    }
    packing.pages.push_back(std::move(page));
    waiting.erase(placed, waiting.end());
  }
  // The first of equal pictures copies its own place; later ones take it over.
  for (size_t i = 0; i < pictures.size(); ++i) packing.places[i] = packing.places[firstEqual[i]];
  return packing;
}

}  // namespace cellworks::bake
