/*
 * Works out how long the player must wait for each thing worth a notification, and passes the
 * texts and delays to the host. ScheduleAll walks the `LocalPush` table and asks DelayOf about
 * each row; ClearAll walks the same table to withdraw them.
 */
#include "app/services/LocalNotification.h"

#include <optional>

#include "app/GameRoot.h"
#include "app/services/QuvNative.h"
#include "data/DefineExtension.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks::LocalNotification {
namespace {

// These values are matched against `idx` in the `LocalPush` table, so the two must change
// together.
enum PushId { kRandomCards = 1, kFreeBox, kCardExchange, kHotdogExchange, kCollectionBook };

// In seconds; none when there is nothing to wait for.
using Delay = std::optional<int>;

// Below the feature's opening stage there is no delay at all, so its notification is skipped.
Delay OnceOpen(const UserDataSystem& user, std::string_view feature, const Observable<int>& countDown) {
  return user.StageIdx.Get() >= OpenStage(feature) ? Delay(countDown.Get()) : std::nullopt;
}

// The first exchange of the type decides; without one there is nothing to wait for.
Delay UntilExchanged(const UserDataSystem& user, int exchangeType) {
  for (const ExchangeData& exchange : user.ExchangeData) {
    if (exchange.exchangeType == exchangeType) return exchange.SecondsLeft(TimeSystem::GetCurTime());
  }
  return std::nullopt;
}

// Finds the shortest wait still running, with 0 standing for none found yet. Waits of 0, 300 and
// 120 give 120; if no entry is still waiting, the answer is 0, which notifies without delay.
Delay UntilBookPays(const UserDataSystem& user) {
  if (user.BookData.empty()) return std::nullopt;
  int soonest = 0;
  for (const BookData& entry : user.BookData) {
    const int64_t coolTime =
        Quv::Tables::GetTable<Quv::Collection>().GetData(entry.WorldIdx, entry.Idx).cooltime;
    // A cool time of 600 with the item earned 450 seconds ago leaves 150.
    const int left = Saturate32(coolTime - (TimeSystem::GetCurTime() - entry.earnItemTime).WholeSeconds());
    if (left > 0 && (soonest == 0 || left < soonest)) soonest = left;
  }
  return soonest;
}

Delay DelayOf(const UserDataSystem& user, int pushId) {
  const RandomCardData& offers = *user.ShopData.randomCardData;
  switch (pushId) {
    case kRandomCards: return OnceOpen(user, "shop_random_card", offers.RCRemainTimeProperty);
    case kFreeBox: return OnceOpen(user, "shop", offers.FBRemainTimeProperty);
    case kCardExchange: return UntilExchanged(user, ExchangeData::kCard);
    case kHotdogExchange: return UntilExchanged(user, ExchangeData::kHotdog);
    case kCollectionBook: return UntilBookPays(user);
    default: return 0;
  }
}

}  // namespace

void Init() {
  QuvNative::AndroidNotificationChannelCreate();
}

void ScheduleAll() {
  const UserDataSystem& user = GameRoot::Instance().UserData;
  if (!user.OptionData.Notifi) return;
  for (const auto& push : Quv::Tables::GetTable<Quv::LocalPush>().DataList()) {
    const Delay delay = DelayOf(user, push.idx);
    // A delay of exactly 0 passes and is scheduled.
    if (!delay || *delay < 0) continue;
    CallNotification(push.idx, *delay, Localized(push.title), Localized(push.desc));
  }
}

void CallNotification(int pushID, double remainTime, std::string title, std::string context) {
  QuvNative::AndroidLocalNotification(pushID, remainTime, std::move(title), std::move(context));
}

void ClearAll() {
  std::vector<int> ids;
  // Takes the id of each row, whether or not it was scheduled, so no record of pending ones is
  // needed.
  for (const auto& push : Quv::Tables::GetTable<Quv::LocalPush>().DataList()) ids.push_back(push.idx);
  QuvNative::ClearNotification(ids);
}

}  // namespace cellworks::LocalNotification
