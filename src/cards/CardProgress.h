#pragma once

namespace cellworks {

namespace Quv {
struct CardData;
}

// Where a card stands on the way from one level to the next. Copies are never spent on a level, so the way is
// a window on a running total.
struct CardProgress {
  // 0 for a card that is not owned.
  int level = 0;
  // Beyond the first.
  int copies = 0;
  // The totals at which this level was reached, and at which the next can be.
  int start = 0;
  int goal = 0;

  // Of the player's card in the mode in play.
  static CardProgress Of(int cardIdx);
  static CardProgress At(int cardIdx, int level, int copies);

  int Collected() const { return copies - start; }
  int Needed() const { return goal - start; }
  bool IsComplete() const { return copies >= goal; }
};

// Whether the card exists in the mode in play, or in the event's or the normal game.
bool IsInCurrentMode(const Quv::CardData& card);
bool IsInMode(const Quv::CardData& card, bool isEvent);

}  // namespace cellworks
