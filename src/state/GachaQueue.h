#pragma once

#include <deque>

#include "cards/draws/PopupGacha.h"
#include "engine/core/Task.h"
#include "state/OwedGrant.h"

namespace cellworks {

// Shows gacha rewards on the box screen one after the other. Until a box has its turn its cards are owed.
class GachaQueue {
 public:
  void Add(int group, int draws);
  void Clear();
  // Draws from the random group, each card once.
  static PopupGacha::Cards Draw(int group, int draws);

 private:
  struct Box {
    int group = 0;
    int draws = 0;
    PopupGacha::Cards cards;
    OwedGrant owed;
  };

  Task ShowAll();
  static void Present(PopupGacha& screen, const Box& box);

  std::deque<Box> boxes_;
  Subscriptions showing_;
};

}  // namespace cellworks
