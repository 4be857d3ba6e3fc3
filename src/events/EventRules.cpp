/*
 * Answers the event screens' common questions from the tables, the clock and the player's data,
 * keeping no state of its own beyond one constant. Two rows matter: the event that the manager has
 * open and the event that the player's data belongs to. They can differ, for example when a new
 * event opens while the data of an earlier one still waits for conversion.
 */
#include "events/EventRules.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/Utility.h"
#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "events/EventManager.h"
#include "shop/ShopSystem.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks::event {

using Quv::Tables;

const Quv::EventInfoData& Open() {
  return Tables::GetTable<Quv::EventInfo>().GetData(GameRoot::Instance().EventManager.OpendEvent());
}

const Quv::EventInfoData& Entered() {
  return Tables::GetTable<Quv::EventInfo>().GetData(GameRoot::Instance().UserData.EventIdx.Get());
}

bool EnteredIsOpen() {
  // Without the test for a positive index, two blank rows would count as the same event.
  return Open().idx > 0 && Open().idx == Entered().idx;
}

bool EnteredHasEnded() {
  // The index is tested first, so the end time of a blank row is not parsed.
  return GameRoot::Instance().UserData.EventIdx.Get() > 0 &&
         TimeSystem::GetConvertUSTimeFromString(Entered().end) <= TimeSystem::GetCurTime();
}

std::vector<const Quv::EventQuestData*> LadderOf(const Quv::EventInfoData& info) {
  // Steps are keyed by the stage and not by the event, so two events with the same stage share a
  // ladder.
  return Tables::GetTable<Quv::EventQuest>().Where(&Quv::EventQuestData::idx, info.stage_idx);
}

Config::RewardItem FreeReward(const Quv::EventQuestData& step) {
  return {step.reward_type, step.reward_idx, step.reward_value};
}

Config::RewardItem PassReward(const Quv::EventQuestData& step) {
  return {step.pass_reward_type, step.pass_reward_idx, step.pass_reward_value};
}

bool HasPass() {
  const ShopSystem& shop = GameRoot::Instance().ShopSystem;
  return shop.EventPass || shop.EventPassPremium;
}

const Quv::RouletteUpgradeData& RouletteLevel() {
  const int level = GameRoot::Instance().UserData.EvtRouletteData.Level;
  // A level below 1 reads the row of level 1.
  return Tables::GetTable<Quv::RouletteUpgrade>().GetData(std::max(level, 1));
}

BigInt SpinPrice(const Quv::RouletteUpgradeData& level, int spins) {
  // No amount reaches this price, and a price that a spin leaves as it is stays so: either ends the rise
  // early, whatever count of spins a save holds.
  static const BigInt kBeyondAnyAmount = *BigInt::Parse("1" + std::string(BigInt::kMaxDigits - 1, '0'));
  BigInt price = level.spin_cost;
  for (int i = 0; i < spins && price < kBeyondAnyAmount; ++i) {
    // The factor is the whole percentage, not the increase. With a cost of 100 and a factor of 115
    // the price goes 100, 115, 132, 151. A price of 5 at 110 gives 5 again, and the loop ends
    // there.
    BigInt next = price * level.spin_cost_add / 100;
    if (next == price) break;
    price = std::move(next);
  }
  return price;
}

BigInt SpinPrice() {
  return SpinPrice(RouletteLevel(), GameRoot::Instance().UserData.EvtRouletteData.RouletteCnt);
}

int ConvertedHotdogs(int count, int rate) {
  // Multiplied in 64 bits, since 2,000,000,000 at 50 percent passes through 100,000,000,000 before
  // the division. The remainder is dropped, so 7 at 50 percent gives 3, and a negative result
  // becomes 0.
  return std::max(0, Saturate32(int64_t{count} * rate / 100));
}

std::string CountDownText(int remainTime) {
  // The phase comes from the clock, because the seconds alone look alike before the start and
  // before the end. Negative seconds are shown as 0.
  const bool started = GameRoot::Instance().EventManager.startDate <= TimeSystem::GetCurTime();
  return Localized(started ? "str_after_event_start" : "str_before_event_start",
                   Quv::Utility::GetTimeStringFormattingLong(std::max(remainTime, 0)));
}

void Report(std::string_view eventName, const AnalyticsArgs& args) {
  const UserDataSystem& user = GameRoot::Instance().UserData;
  // Zero-padded to a fixed width: event 7 at level 3 sends "007" and "03".
  AnalyticsArgs all{{"season", fmt::format("{:03}", user.EventIdx.Get())},
                    {"order", fmt::format("{:02}", user.EventMainQuestLv.Get())}};
  all.insert(all.end(), args.begin(), args.end());
  analytics::Send(eventName, all);
}

}  // namespace cellworks::event
