/*
 * Runs the player's side of a season event: main quest progress, pass rewards, jackpot tries and
 * the clearing of it all when the event ends. Jackpot tries come from tickets first, then from a
 * daily number of retries paid in gems. Changes that belong together go through SaveTogether, so
 * they reach the file in one write.
 */
#include <fmt/core.h>

#include "app/GameRoot.h"
#include "app/services/QuvAnalyticsProp.h"
#include "data/DefineExtension.h"
#include "data/Tables.h"
#include "shop/ShopSystem.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

constexpr int kDailyTicketsRow = 2;

}  // namespace

void UserDataSystem::SetEventMainQuest(int lv, const BigInt& value) {
  SaveTogether([&] {
    EventMainQuestLv.Set(lv);
    EventMainQuestValue.Set(value);
    Save(SaveDataType::EventUserData);
  });
  // The numbers are padded with zeros: event 7 at level 3 is sent as "007" and "03".
  analytics::Send("m_quest_season_clear",
                  {{"season", fmt::format("{:03}", EventIdx.Get())}, {"order", fmt::format("{:02}", lv)}});
}

void UserDataSystem::ReceiveEventMainQuestReward() {
  ReceiveEventMainQuestLv = EventMainQuestLv.Get();
  Save(SaveDataType::EventUserData);
}

void UserDataSystem::ReceiveEventPassReward() {
  ReceiveEventPassLv = EventMainQuestLv.Get();
  Save(SaveDataType::EventUserData);
}

bool UserDataSystem::HasBankedEventRewards() const {
  const ShopSystem& shop = GameRoot::Instance().ShopSystem;
  const int level = EventMainQuestLv.Get();
  // The pass track counts only for an owner of either pass; without one, its unclaimed levels are
  // no reward waiting.
  const bool passUnpaid = (shop.EventPass || shop.EventPassPremium) && ReceiveEventPassLv < level;
  return EventIdx.Get() > 0 && (ReceiveEventMainQuestLv < level || passUnpaid);
}

// More than a query: it hands out the day's tickets and renews the day's retries before it
// answers, so the counts it leaves are those RetryJackpot spends.
bool UserDataSystem::CheckEnableRetryJackpot() {
  const DateTime now = TimeSystem::GetCurTime();
  const DateTime tomorrow = now.Date().AddDays(1);
  SaveTogether([&] {
    int refill = 0;
    if (GameRoot::Instance().ShopSystem.EventPassPremium && evtUserData.TicketEarnTime < now) {
      const auto& amounts = Quv::Tables::GetTable<Quv::EventPass>().GetData(kDailyTicketsRow).reward_value;
      // An unset time means the daily tickets have not started, so this call sets the date and
      // gives none. On later days the first amount of the row is granted.
      if (evtUserData.TicketEarnTime.IsSet() && !amounts.empty()) refill = amounts.front();
      // The next refill waits for midnight, however often this is called today. Days without a
      // call are not made up for.
      evtUserData.TicketEarnTime = tomorrow;
      Save(SaveDataType::EventUserData);
    }
    GrantItem(true, Config::JACKPOT_TICKET, refill);
  });
  // A ticket is enough by itself, so neither the retries nor the gems are looked at while one is
  // left.
  if (JackpotTicketCnt() > 0) return true;

  if (evtUserData.ResetRetryCntTime <= now) {
    evtUserData.ResetRetryCntTime = tomorrow;
    evtUserData.RemainJackPotRetry = DefineValue("jackpot_retry_chance");
  }
  return evtUserData.RemainJackPotRetry > 0 && Cash.Get() >= DefineValue("jackpot_retry_gem_cost");
}

int UserDataSystem::JackpotTicketCnt() {
  const auto tickets =
      EvtItemData.Find([](const auto& item) { return item.ItemID == Config::JACKPOT_TICKET; });
  return tickets ? tickets->Count : 0;
}

int UserDataSystem::RetryJackpot() {
  // This check must come first, as it may add the ticket that the next line finds.
  if (!CheckEnableRetryJackpot()) return 0;
  if (JackpotTicketCnt() > 0) {
    GrantItem(true, Config::JACKPOT_TICKET, -1);
    // The result tells how the try was paid: 0 for no try, 1 for a ticket, 2 for gems.
    return 1;
  }

  const int price = DefineValue("jackpot_retry_gem_cost");
  // The retry and its price go into one write, so the file does not hold one without the other.
  SaveTogether([&] {
    --evtUserData.RemainJackPotRetry;
    ConsumCash(price);
    Save(SaveDataType::EventUserData);
  });
  analytics::SendWithStage("m_spend_gem", {{"quantity", std::to_string(price)}, {"ref", "jackpot"}});
  return 2;
}

void UserDataSystem::DropEventPasses() {
  for (const int row : {ShopSystem::kPassRow, ShopSystem::kPremiumPassRow}) {
    BuyInappIds.Remove(Quv::Tables::GetTable<Quv::ShopVIP>().GetData(row).purchase_key);
  }
  GameRoot::Instance().ShopSystem.ClearPasses();
}

void UserDataSystem::ClearEventData() {
  SaveTogether([this] {
    EventIdx.Set(-1);
    // With the mark at -1, the cleared event is saved as -1 rather than 0; see
    // SyncEventSaveBefore.
    noEventMark_ = -1;
    EventMainQuestLv.Set(0);
    EventMainQuestValue.Set(0);
    ReceiveEventMainQuestLv = 0;
    ReceiveEventPassLv = 0;
    EvtRouletteCoin.Set(0);
    evtUserData = {};

    EvtGameNotifications.Clear();
    EvtQuestActiveOrders = {};
    EvtItemData.Clear();
    EvtManagerData.Clear();
    EvtQuestData.Clear();
    EvtShopData.randomCardData = std::make_unique<RandomCardData>();
    EvtShopData.packageDatas.Clear();
    // The rooms are emptied but the stage object stays, so pointers to it remain valid.
    if (EvtStageData) EvtStageData->RoomState.clear();
    EvtExchangeData.Clear();
    EvtRouletteData.Init(-1);

    DropEventPasses();
    // The next event is introduced again.
    Tutorial.Remove("Nine");
    DeleteEventOfflineData();
    Save(SaveDataType::EventAll);
    // The bought passes and the lessons sit in the normal user record, which EventAll does not
    // cover.
    Save(SaveDataType::UserData);
  });
}

}  // namespace cellworks
