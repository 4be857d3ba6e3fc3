/*
 * Once a second, turns stored moments into the seconds left that screens show. Each pass reads the
 * clock once and uses that moment for its count-downs, so the values set together agree. The
 * exchange check reads the clock itself, because it can also be called on its own, outside the
 * tick.
 */
#include "state/TimerSystem.h"

#include "app/GameRoot.h"
#include "app/SecondTick.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

constexpr int kDailyResetHour = 6;

void DailyPackageResetTimer(UserDataSystem& user, DateTime now) {
  // The stored reset moves on only when the seconds left are negative, so the value set on the
  // next line comes from a reset that is still ahead.
  if ((user.DailyResetTime - now).WholeSeconds() < 0) user.DailyResetTime = TimerSystem::NextDailyReset(now);
  user.DailyResetRemainTimeProperty.Set((user.DailyResetTime - now).WholeSeconds());
}

}  // namespace

void TimerSystem::Tick() {
  if (!SecondHasPassed(deltaTime)) return;

  UserDataSystem& user = GameRoot::Instance().UserData;
  const DateTime now = TimeSystem::GetCurTime();
  user.SharedTimeProperty.Set((user.SharedTime() - now).WholeSeconds());
  CardExchangeUpdateImmediately();
  if (GameRoot::isEventMode) {
    user.JackpotRetryResetTime.Set((user.JackpotRetryNextResetTime() - now).WholeSeconds());
  }
  for (BookData& entry : user.BookData) entry.RefreshRemainTime(now);
  DailyPackageResetTimer(user, now);
}

void TimerSystem::CardExchangeUpdateImmediately() {
  GameRoot& root = GameRoot::Instance();
  const auto check = [&](int type, NotificationCategory badge) {
    const auto exchange = root.UserData.CurExchangeData().Find(
        [type](const auto& running) { return running.exchangeType == type; });
    // Without a running exchange of this type there is nothing to announce.
    if (exchange && exchange->SecondsLeft(TimeSystem::GetCurTime()) <= 0) {
      root.NotificationSystem.AddOnceNotification(badge);
    }
  };
  check(ExchangeData::kHotdog, NotificationCategory::CardExchangeHotdog);
  check(ExchangeData::kCard, NotificationCategory::CardExchangeComplete);
}

DateTime TimerSystem::NextDailyReset(DateTime now) {
  const DateTime today = now.Date().AddHours(kDailyResetHour);
  // At 05:59 this gives 06:00 today, and at 06:00 sharp it gives 06:00 tomorrow, so the result is
  // later than `now`.
  return now < today ? today : today.AddDays(1);
}

}  // namespace cellworks
