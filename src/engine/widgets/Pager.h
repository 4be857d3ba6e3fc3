#pragma once

#include "engine/widgets/ScrollView.h"

namespace cellworks {

// A scroll view, horizontal by default, that comes to rest with one page in its middle.
// The pages are the active children of its content.
class Pager : public ScrollView {
 public:
  Pager() { horizontal_ = true; }

  // Carries the new page, as soon as it is chosen.
  Signal<int> PageChanged;

  int Page() const { return page_; }
  int PageCount() const { return static_cast<int>(Pages().size()); }
  // Limited to the pages there are. The first glides there.
  void GoToPage(int page);
  void JumpToPage(int page);

  void OnDragEnd(const PointerEvent& event) override;
  bool OnWheel(float notches) override;

 protected:
  void Coast(float seconds) override;

 private:
  std::vector<const Node*> Pages() const;
  float OffsetOf(const Node& page) const;
  float RestOffset() const;

  int page_ = 0;
};

}  // namespace cellworks
