/*
 * Keeps the player's entitlements and the shop's count-downs. Init reads the settings and rebuilds
 * the entitlement flags from the saved product keys; after that, Update refreshes the count-downs
 * once a second. Time left is worked out anew from a stored moment and the game clock, not counted
 * down, so time spent away from the game is included. ObtainProduct changes the flags and the keys
 * together, and then sends the data to the server.
 */
#include "shop/ShopSystem.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/SecondTick.h"
#include "data/DefineExtension.h"
#include "data/Tables.h"
#include "data/rows/ShopRows.h"
#include "engine/core/Saturate.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "shop/packages/Packages.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "state/cloud/ServerDataManager.h"
#include "world/BuffManager.h"

namespace cellworks {
namespace {

constexpr int kFreeChestAbility = 301;
constexpr int kDailyResetHour = 6;

const std::string& EntitlementKey(int row) {
  return Quv::Tables::GetTable<Quv::ShopVIP>().GetData(row).purchase_key;
}

// The subtraction runs in 64 bits and is then clamped, so a very long wait or a start far in the
// past cannot wrap around. The result drops below 0 once the time is over: a length of 300 with
// 320 seconds gone gives -20.
int SecondsLeft(DateTime start, int length, DateTime now) {
  return Saturate32(int64_t{length} - (now - start).WholeSeconds());
}

// A moment at 05:59 gives 06:00 of the same day, while 06:00 sharp already gives 06:00 of the
// next.
DateTime DailyResetAfter(DateTime moment) {
  const DateTime reset = moment.Date().AddHours(kDailyResetHour);
  return moment < reset ? reset : reset.AddDays(1);
}

// Timed packages count from their start, daily ones from their last purchase to the reset that
// follows it. A record of another type, or one that was never started, keeps the value it had.
void CountDownPackages(ShopData& shop, packages::Type type, DateTime now) {
  for (PackageData& record : shop.packageDatas) {
    const Quv::ShopPackageData& row = packages::Row(record.PackageIdx);
    if (row.type != type || !record.StartTime.IsSet()) continue;
    record.RemainTimeProperty.Set(type == packages::kTimed
                                      ? SecondsLeft(record.StartTime, row.limit_time, now)
                                      : (DailyResetAfter(record.LastPurchaseTime) - now).WholeSeconds());
  }
}

// Whether a row of `table` has `key` in its column `field`. Free rows have no key.
template <class Table, class Row>
bool HasKey(const Table& table, std::string Row::*field, std::string_view key) {
  return !key.empty() &&
         std::ranges::any_of(table.DataList(), [&](const Row& row) { return row.*field == key; });
}

}  // namespace

bool ShopSystem::IsProductKey(std::string_view key) {
  using namespace Quv;
  return HasKey(Tables::GetTable<ShopVIP>(), &ShopVIPData::purchase_key, key) ||
         HasKey(Tables::GetTable<ShopPackage>(), &ShopPackageData::product_id, key) ||
         HasKey(Tables::GetTable<ShopCurrency>(), &ShopCurrencyData::product_id, key);
}

void ShopSystem::Init() {
  UserDataSystem& user = GameRoot::Instance().UserData;
  card_reset_time = DefineValue("card_reset_time");
  vip_icon_ad_count = DefineValue("vip_icon_ad_count");
  vip_icon_time = DefineValue("vip_icon_time");
  shop_start_stage = OpenStage("shop_random_card");

  // The saved keys decide here, so running Init again also drops a flag whose key has been
  // removed.
  VIP = user.BuyInappIds.Contains(EntitlementKey(kVipRow));
  EventPass = user.BuyInappIds.Contains(EntitlementKey(kPassRow));
  EventPassPremium = user.BuyInappIds.Contains(EntitlementKey(kPremiumPassRow));

  for (ShopData* shop : {&user.ShopData, &user.EvtShopData}) {
    DateTime& taken = shop->randomCardData->freeBoxTime;
    // A chest that was never taken is dated back by the full basic wait. With a wait of 600
    // seconds it starts at 600 - 600 = 0 seconds left, so a new player need not wait for the first
    // one.
    if (!taken.IsSet()) taken = TimeSystem::GetCurTime().AddSeconds(-DefineValue("free_chest_cooltime"));
  }
  if (VIP) OnVipCooltime.Set(-1);

  // A restore runs this again.
  if (!bInit) {
    // Update sets bInit only after Init returns, so the first run still gets here. Connecting
    // again on a later run would handle every level twice.
    user.EventMainQuestLv.OnChange(this, [this](int level) { CheckEventPackage(level); });
    user.EvtRouletteData.LevelProperty.OnChange(this,
                                                [this](int level) { CheckEventPackageForRoulette(level); });
  }
  CalculateCoolTimeByAbility();
  CalculateResetCntByAbility();
}

void ShopSystem::Update() {
  if (!bInit) {
    Init();
    bInit = true;
  }
  if (!SecondHasPassed(deltaTime)) return;
  RefreshCountDowns();
}

void ShopSystem::RefreshCountDowns() {
  GameRoot& root = GameRoot::Instance();
  const DateTime now = TimeSystem::GetCurTime();
  TickRandomCards(now);

  const int freeChest = FreeChestSecondsLeft();
  root.UserData.CurShopData().randomCardData->FBRemainTimeProperty.Set(freeChest);
  root.NotificationSystem.SetOnceNotification(NotificationCategory::FreeADCardBox, freeChest <= 0);

  CountDownPackages(root.UserData.CurShopData(), packages::kTimed, now);
  // Both modes share the normal game's daily packages.
  CountDownPackages(root.UserData.ShopData, packages::kDaily, now);
  // The value keeps falling below 0 after the window closes, and AddADCount takes 0 or less as
  // closed.
  if (!VIP && vipStartTime.IsSet()) OnVipCooltime.Set(SecondsLeft(vipStartTime, vip_icon_time, now));
}

int ShopSystem::FreeChestSecondsLeft() const {
  const DateTime taken = GameRoot::Instance().UserData.CurShopData().randomCardData->freeBoxTime;
  return SecondsLeft(taken, free_chest_cooltime, TimeSystem::GetCurTime());
}

void ShopSystem::CalculateCoolTimeByAbility() {
  // This ability shortens the wait, so its value is subtracted; the one for card refreshes below
  // is added.
  free_chest_cooltime = Saturate32(int64_t{DefineValue("free_chest_cooltime")} -
                                   BuffManager::GetAbilityBuffValue(kFreeChestAbility).buffValue);
}

void ShopSystem::CalculateResetCntByAbility() {
  card_reset_ad_count = Saturate32(int64_t{DefineValue("card_reset_ad_count")} +
                                   BuffManager::GetAbilityBuffValue(kCardRefreshAbility).buffValue);
}

void ShopSystem::AddADCount() {
  if (VIP) return;
  // Ads watched while the window is open do not count toward the next one. With vip_icon_ad_count
  // at 5, the fifth counted ad resets the count and sets the start time; OnVipCooltime itself
  // turns positive at the next refresh of the count-downs.
  if (OnVipCooltime.Get() <= 0) ++cur_vip_ad_count;
  if (cur_vip_ad_count < vip_icon_ad_count) return;
  cur_vip_ad_count = 0;
  vipStartTime = TimeSystem::GetCurTime();
}

void ShopSystem::ObtainProduct(const std::string& productKey, int /*rowIdx*/, const Action& onObtained) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  user.SaveTogether([&] {
    // The key is stored once, but a repeated purchase still runs its grant and adds its point.
    if (!user.BuyInappIds.Contains(productKey)) user.BuyInappIds.Add(productKey);
    if (productKey == EntitlementKey(kVipRow)) {
      VIP = true;
      OnVipCooltime.Set(-1);
    }
    const bool isPass = productKey == EntitlementKey(kPassRow);
    const bool isPremiumPass = productKey == EntitlementKey(kPremiumPassRow);
    EventPass |= isPass;
    EventPassPremium |= isPremiumPass;
    if (isPass || isPremiumPass) OnPass.Set(true);

    // Runs after the flags are set, so the grant already sees the new entitlement.
    Run(onObtained);
    user.AddIAPPoint();
    user.Save(SaveDataType::UserData);
  });
  // Stays outside the block above, so that the upload starts after the grant and the local save
  // requests.
  ServerDataManager::Instance().SaveDataToServer();
}

// While the keys remain in BuyInappIds, the next Init sets the two flags again.
void ShopSystem::ClearPasses() {
  EventPass = EventPassPremium = false;
  OnPass.Set(false);
}

}  // namespace cellworks
