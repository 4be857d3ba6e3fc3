/*
 * Works out which ladder rewards have been reached but not yet paid, pays them as the popup opens,
 * and leaves the flight of icons and the card introductions to Hide. The free column is paid in
 * Show. The pass column waits in `passRewards` until RefreshEventPass finds a pass, either in the
 * same Show or after one is bought from here. Pay gathers what was granted in `rewards` and
 * `newCardList`, which Hide reads.
 */
#include "events/ladder/PopupEventReward.h"

#include "app/GameRoot.h"
#include "cards/PopupNewCard.h"
#include "data/Tables.h"
#include "engine/core/Task.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "events/EventRules.h"
#include "events/ladder/PopupEventPremiumPassInfo.h"
#include "events/widgets/GoodsList.h"
#include "shop/rewards/RewardFan.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"
#include "world/yard/StakeOutSystem.h"

namespace cellworks {
namespace {

// One column of the steps that have been reached since `paidLevel`.
template <class Column>
std::vector<Config::RewardItem> Banked(int paidLevel, Column column) {
  // With step 2 paid and level 5 reached, this yields steps 3, 4 and 5. Equal levels yield an
  // empty list.
  const int level = GameRoot::Instance().UserData.EventMainQuestLv.Get();
  std::vector<Config::RewardItem> banked;
  for (const Quv::EventQuestData* step : event::LadderOf(event::Entered())) {
    if (step->order > paidLevel && step->order <= level) banked.push_back(column(*step));
  }
  return banked;
}

void QueueIntroductions(const std::vector<int>& cards) {
  std::vector<int> stakeOut = cards;
  std::erase_if(stakeOut, [](int card) {
    return Quv::Tables::GetTable<Quv::Card>().GetData(card).type != Config::StakeOut;
  });
  // The lists are captured by value, because these closures run from the stage's queue after this
  // function has returned.
  const auto seat = [stakeOut] {
    if (!stakeOut.empty()) GameRoot::Instance().StakeOutSystem.ShowStackOutJailerAni(stakeOut);
  };
  InGameBase& stage = InGameBase::Instance();
  stage.AddUISequence<PopupNewCard>([cards](PopupNewCard& popup) { popup.Show(cards); }, seat);
  if (!stakeOut.empty()) stage.QueueTutorial("Twelve");
}

}  // namespace

CELLWORKS_COMPONENT(PopupEventReward);

void PopupEventReward::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, rewardScroll, passScroll, PassBtn);
}

void PopupEventReward::OnCreate() {
  UIBase::OnCreate();
  PassBtn->Clicked.Connect(
      this, [this] { PopupEventPremiumPassInfo::Open(Showing(), [this] { RefreshEventPass(); }); });
}

void PopupEventReward::Show() {
  UserDataSystem& user = GameRoot::Instance().UserData;
  // The end of the event has queued it a second time, and the first showing has paid.
  if (!user.HasBankedEventRewards()) After(Showing(), 0, [this] { Close(); });
  // Pay appends to both lists, so what an earlier showing left must go first.
  rewards.clear();
  newCardList.clear();
  // Each column has its own paid level, so a pass bought late still covers earlier steps: at level
  // 4 with free steps paid to 4 and pass steps to 0, only the pass column has anything due. Both
  // lists are built before the paid levels move, or they would come out empty.
  const auto freeRewards = Banked(user.ReceiveEventMainQuestLv, event::FreeReward);
  passRewards = Banked(user.ReceiveEventPassLv, event::PassReward);
  rewardScroll->Set(freeRewards, {.particle = true});
  passScroll->Set(passRewards, {.particle = true});

  user.SaveTogether([&] {
    Pay(freeRewards, false);
    user.ReceiveEventMainQuestReward();
  });
  RefreshEventPass();
}

void PopupEventReward::RefreshEventPass() {
  PassBtn->SetActive(!event::HasPass() && event::EnteredIsOpen());
  passScroll->SetLocked(!event::HasPass());
  if (!event::HasPass()) return;
  UserDataSystem& user = GameRoot::Instance().UserData;
  user.SaveTogether([&] {
    // The exchange empties `passRewards` before paying, so a further call in the same showing
    // grants nothing twice.
    Pay(std::exchange(passRewards, {}), true);
    user.ReceiveEventPassReward();
  });
}

void PopupEventReward::Pay(const std::vector<Config::RewardItem>& due, bool refreshHUD) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  for (const Config::RewardItem& reward : due) {
    // Ownership is tested before SetReward hands the card over; afterwards a new card would look
    // like an owned one.
    if (reward.type == Config::Card && !user.GetManagerData(reward.idx)) newCardList.push_back(reward.idx);
    user.SetReward(reward.type, reward.idx, reward.count, refreshHUD);
    rewards.push_back(reward);
  }
}

void PopupEventReward::Hide() {
  // A repeated Hide would otherwise fly the rewards and queue the introductions again.
  if (!IsShown()) return;
  FlyRewards(rewards, GetNode().WorldPosition());
  // Ahead of the end popup, which the tutorial would close unseen.
  if (!newCardList.empty()) InGameBase::Instance().QueueFirst([this] { QueueIntroductions(newCardList); });
  UIBase::Hide();
}

}  // namespace cellworks
