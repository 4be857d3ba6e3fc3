/*
 * Turns free scrolling into a choice of page. Drags and the wheel only pick a page through
 * GoToPage, and Coast, which replaces the inertia of ScrollView, then glides to that page's
 * resting offset frame by frame.
 */
#include "engine/widgets/Pager.h"

#include <algorithm>
#include <cmath>

namespace cellworks {
namespace {

constexpr float kGlideRate = 14;
// A drag this long turns the page, even when the old one is still the nearest.
constexpr float kSwipeDistance = 60;

}  // namespace

CELLWORKS_COMPONENT(Pager);

std::vector<const Node*> Pager::Pages() const {
  std::vector<const Node*> pages;
  for (const auto& child : Content().Children()) {
    if (child->IsActive()) pages.push_back(child.get());
  }
  return pages;
}

float Pager::OffsetOf(const Node& page) const {
  return Along(GetNode().LocalRect().Center() - page.LocalPosition() - page.LocalRect().Center());
}

float Pager::RestOffset() const {
  const auto pages = Pages();
  // The chosen page may lie past the end once pages have been deactivated, so the last one stands
  // in for it.
  return pages.empty() ? Offset() : OffsetOf(*pages[std::min<size_t>(page_, pages.size() - 1)]);
}

void Pager::GoToPage(int page) {
  // Without pages the upper limit is -1, which the outer max turns into 0.
  page = std::max(0, std::min(page, PageCount() - 1));
  if (std::exchange(page_, page) != page) PageChanged.Emit(page);
}

void Pager::JumpToPage(int page) {
  GoToPage(page);
  // Positions must be current before the resting offset is read from them.
  ArrangeContent();
  SetOffset(RestOffset());
}

void Pager::OnDragEnd(const PointerEvent& event) {
  ScrollView::OnDragEnd(event);
  const auto pages = Pages();
  const auto nearest = std::ranges::min_element(
      pages, {}, [this](const Node* page) { return std::abs(OffsetOf(*page) - Offset()); });
  int page = static_cast<int>(nearest - pages.begin());
  const float way = Along(event.position - event.pressPosition);
  // The next page comes with a drag to the left, or upwards in a vertical pager.
  if (page == page_ && std::abs(way) >= kSwipeDistance) page += (way < 0) == horizontal_ ? 1 : -1;
  GoToPage(page);
}

bool Pager::OnWheel(float notches) {
  if (notches != 0) GoToPage(page_ + (notches < 0 ? 1 : -1));
  return true;
}

void Pager::Coast(float seconds) {
  SetOffset(Lerp(RestOffset(), Offset(), std::exp(-kGlideRate * seconds)));
}

}  // namespace cellworks
