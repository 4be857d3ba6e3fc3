#include "state/GachaQueue.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "data/RandomGroupExtension.h"
#include "state/Effects.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

constexpr int kRewardBox = 60000;
constexpr int kEventRewardBox = 69000;

// Equal cards are merged, in the order of their first draw.
std::vector<PopupGacha::GachaData> Draw(int group, int draws) {
  namespace pool = Quv::RandomGroupExtension;
  std::vector<PopupGacha::GachaData> cards;
  for (int i = 0; i < draws; ++i) {
    const Quv::RandomGroupData prize = pool::GetPrize(group, pool::GetGachaItemByRoomInfo(group));
    auto card = std::ranges::find(cards, prize.reward_idx, &PopupGacha::GachaData::ItemIdx);
    if (card == cards.end()) card = cards.insert(card, {prize.reward_idx, 0});
    card->ItemCnt = state::SaturatedSum(card->ItemCnt, Saturate32(prize.reward_value));
  }
  return cards;
}

bool BoxScreenIsFree() {
  const Ref<PopupGacha> screen = Screens().GetUI<PopupGacha>();
  return screen ? !screen->IsActive() : !Screens().IsLoading<PopupGacha>();
}

}  // namespace

void GachaQueue::Add(int group, int draws) {
  const auto cards = Draw(group, draws);
  const OwedGrant owed = user_.Owe([&user = user_, cards] {
    for (const auto& card : cards) user.SetReward(Config::Card, card.ItemIdx, card.ItemCnt);
  });
  boxes_.push_back({group, draws, cards, owed});
  if (boxes_.size() == 1) StartTask(showing_, ShowAll());
}

void GachaQueue::Clear() {
  showing_.Clear();
  boxes_.clear();
}

Task GachaQueue::ShowAll() {
  while (!boxes_.empty()) {
    co_await Until(BoxScreenIsFree);
    const Box box = std::move(boxes_.front());
    boxes_.pop_front();
    if (!box.owed.Pending()) continue;
    Screens().OpenUI<PopupGacha>(user_, [box](PopupGacha& screen) { Present(screen, box); });
  }
}

void GachaQueue::Present(PopupGacha& screen, const Box& box) {
  if (!box.owed.Claim()) return screen.Close();
  screen.Set(GameRoot::isEventMode ? kEventRewardBox : kRewardBox, box.cards,
             [&screen, group = box.group, draws = box.draws] { screen.MoreOpenGacha(Draw(group, draws)); });
  screen.SetRetryType(true, -1);
}

}  // namespace cellworks
