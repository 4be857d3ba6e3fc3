/*
 * Loads the seats into the yard and then keeps the owned cards' elapsed time current. Update
 * writes that time into the card's property, and the seat that subscribed to it redraws its ring.
 * Lookups go through JailerObjs, so until the template has arrived they find no seat.
 */
#include "world/yard/StakeOutSystem.h"

#include "app/GameRoot.h"
#include "data/Tables.h"
#include "data/rows/CardRows.h"
#include "engine/core/Log.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "world/InGameBase.h"
#include "world/yard/StakeOutJailer.h"

namespace cellworks {
namespace {

Ref<ManagerData> OwnedCard(const Ref<StakeOutJailer>& seat) {
  return seat ? GameRoot::Instance().UserData.GetManagerData(seat->JailerIdx()) : nullptr;
}

}  // namespace

void StakeOutSystem::Init() {
  if (GameRoot::isEventMode) return;
  // Empties the list first, so that a second Init does not add its seats to the old ones.
  SetReloadReady();
  LoadTemplate(load_, "InGame/StakeOutJailer", [this](Template seat) { LoadCompJailer(seat); });
}

void StakeOutSystem::SetReloadReady() {
  load_.Clear();
  JailerObjs.clear();
}

void StakeOutSystem::LoadCompJailer(Template seat) {
  const auto anchors = InGameBase::Instance().GetStakeOutTrans();
  for (const Quv::CardData* card :
       Quv::Tables::GetTable<Quv::Card>().Where(&Quv::CardData::type, Config::StakeOut)) {
    // The count so far is also the index of the next anchor. With five anchors the sixth card is
    // logged and the loop ends, so cards after it are not reported.
    if (JailerObjs.size() == anchors.size()) {
      log::Warn("The yard has no seat for card {}", card->idx);
      break;
    }
    auto& jailer = seat.Instantiate<StakeOutJailer>(*anchors[JailerObjs.size()]);
    jailer.Set(card->idx);
    JailerObjs.emplace_back(jailer);
  }
  // Comes after the loop, when SetData has given the badge of each owned card its index.
  GameRoot::Instance().NotificationSystem.CheckNotification(
      NotificationCategory::StakeoutCardLevelupPossible);
}

void StakeOutSystem::Update() const {
  if (GameRoot::isEventMode) return;
  for (const auto& seat : JailerObjs) {
    if (const auto card = OwnedCard(seat)) {
      card->RemainTimeProperty.Set((TimeSystem::GetCurTime() - card->earnItemTime).WholeSeconds());
    }
  }
}

void StakeOutSystem::RefreshManagers(int idx) const {
  for (const auto& seat : JailerObjs) {
    if (seat && (idx == -1 || seat->JailerIdx() == idx)) seat->SetData();
  }
}

Ref<StakeOutJailer> StakeOutSystem::SeatOf(int cardIdx) const {
  for (const auto& seat : JailerObjs) {
    if (seat && seat->JailerIdx() == cardIdx) return seat;
  }
  return nullptr;
}

std::array<Ref<Node>, 2> StakeOutSystem::GetJailerEffectTrans(int jaler) const {
  const auto seat = SeatOf(jaler);
  if (!seat) return {};
  return {seat->EffectTrans(), seat->ScrollTrans()};
}

Ref<Node> StakeOutSystem::GetOwnManager() const {
  for (const auto& seat : JailerObjs) {
    if (OwnedCard(seat)) return seat->GetNode();
  }
  return nullptr;
}

void StakeOutSystem::ShowStackOutJailerAni(std::vector<int> jailers) {
  StartTask(this, Introduce(std::move(jailers)));
}

// The list is taken by value because the coroutine reads it after its first wait, when the
// caller's vector may be gone.
Task StakeOutSystem::Introduce(std::vector<int> jailers) const {
  co_await Seconds(0.2f);
  InGameBase::Instance().GotoStakeOutJailer(0);
  InGameBase::Instance().SetPresenting(true);
  for (int order = 0; order < std::ssize(jailers); ++order) {
    // A card without a seat still uses up its order, which leaves a gap of half a second.
    if (const auto seat = SeatOf(jailers[order])) seat->PlayAni(order);
  }
  // Three cards hold the presentation for 4.5 seconds, while the last of them starts to pop in
  // after 1.
  co_await Seconds(static_cast<float>(jailers.size()) * 1.5f);
  InGameBase::Instance().SetPresenting(false);
}

}  // namespace cellworks
