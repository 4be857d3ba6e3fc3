/*
 * Derives a card's level window from the player's record and the upgrade table, and decides which
 * mode a card belongs to.
 */
#include "cards/CardProgress.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "data/CardExtension.h"
#include "data/rows/CardRows.h"
#include "state/UserDataSystem.h"

namespace cellworks {

CardProgress CardProgress::Of(int cardIdx) {
  const Ref<ManagerData> owned = GameRoot::Instance().UserData.GetManagerData(cardIdx);
  return owned ? At(cardIdx, owned->ManagerLv, owned->ManagerCount) : At(cardIdx, 0, 0);
}

CardProgress CardProgress::At(int cardIdx, int level, int copies) {
  const auto need = [cardIdx](int from) {
    return Quv::CardExtension::GetUpgradeData(cardIdx, from).needCard;
  };
  // The needs are running totals. If level 1 needs 2 and level 2 needs 6, a level 2 card with 5
  // copies has start 2 and goal 6, so 3 of 4 are collected. Level 0 borrows the goal of level 1.
  return {level, copies, level > 1 ? need(level - 1) : 0, need(std::max(level, 1))};
}

bool IsInMode(const Quv::CardData& card, bool isEvent) {
  enum OpenType { Both, EventOnly, NormalOnly };
  return card.open_type == Both || card.open_type == (isEvent ? EventOnly : NormalOnly);
}

bool IsInCurrentMode(const Quv::CardData& card) {
  return IsInMode(card, GameRoot::isEventMode);
}

}  // namespace cellworks
