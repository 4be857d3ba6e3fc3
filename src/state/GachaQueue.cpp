/*
 * Draws gacha boxes at once but shows them one at a time. `Add` records the cards as owed before
 * any screen opens, and `ShowAll` opens the next box when the screen is free. `Present` then
 * claims the debt and hands over the cards.
 */
#include "state/GachaQueue.h"

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/RandomGroupExtension.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

// A box grants when it has finished hiding, and one that is not cached is unknown to `GetUI` by then.
bool BoxScreenIsFree() {
  for (const auto& screen : Screens().UIRootT().Children()) {
    if (screen->IsActive() && screen->Get<PopupGacha>()) return false;
  }
  // A screen that is still loading is not yet among the children but already counts as taken.
  return !Screens().IsLoading<PopupGacha>();
}

}  // namespace

PopupGacha::Cards GachaQueue::Draw(int group, int draws) {
  namespace pool = Quv::RandomGroupExtension;
  PopupGacha::Cards cards;
  for (int i = 0; i < draws; ++i) {
    const Quv::RandomGroupData prize = pool::GetPrize(group, pool::GetGachaItemByRoomInfo(group));
    PopupGacha::Merge(cards, {prize.reward_idx, Saturate32(prize.reward_value)});
  }
  return cards;
}

void GachaQueue::Add(int group, int draws) {
  const auto cards = Draw(group, draws);
  boxes_.push_back({group, draws, cards, PopupGacha::Owe(cards)});
  // A waiting box stays in the queue, so a size of 1 after adding means no task is waiting on an
  // earlier one.
  if (boxes_.size() == 1) StartTask(showing_, ShowAll());
}

void GachaQueue::Clear() {
  // Dropping the boxes does not settle their claims.
  showing_.Clear();
  boxes_.clear();
}

Task GachaQueue::ShowAll() {
  while (!boxes_.empty()) {
    co_await Until(BoxScreenIsFree);
    const Box box = std::move(boxes_.front());
    boxes_.pop_front();
    if (!box.owed.Pending()) continue;
    Screens().OpenUI<PopupGacha>(showing_, [box](PopupGacha& screen) { Present(screen, box); });
  }
}

void GachaQueue::Present(PopupGacha& screen, const Box& box) {
  GameRoot::Instance().UserData.SaveTogether([&] {
    // The claim can be settled while the screen loads, so it is tested again here, and the screen
    // closes if the cards were already granted.
    if (!box.owed.Claim()) return screen.Close();
    screen.Set(PopupGacha::RewardBox(), box.cards,
               [&screen, group = box.group, draws = box.draws] { screen.MoreOpenGacha(Draw(group, draws)); });
    screen.SetRetryType(true, -1);
  });
}

}  // namespace cellworks
