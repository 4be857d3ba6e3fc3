/*
 * Carries out the ways to a bonus for the screens that offer one: an ad, the VIP offer or gems.
 * Each takes the bonus as a callback and runs it only when its condition is met, so the caller
 * holds no payment logic.
 */
#include "shop/bonuses/Bonus.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/services/PluginSystem.h"
#include "app/ui/UISystem.h"
#include "data/Tables.h"
#include "shop/ShopSystem.h"
#include "shop/rewards/PopupInsufficient.h"
#include "shop/window/PopupVip.h"
#include "state/UserDataSystem.h"

namespace cellworks::bonus {
namespace {

constexpr int kIdleTimeRow = 80101;
constexpr int kEventIdleTimeRow = 89101;

}  // namespace

bool IsVip() {
  return GameRoot::Instance().ShopSystem.VIP;
}

void WatchAd(Owner showing, std::string ref, Action onWatched) {
  GameRoot::Instance().PluginSystem.ADProp.ShowRewardAD(
      [showing = std::move(showing), ref = std::move(ref), onWatched = std::move(onWatched)](bool watched) {
        // An ad can outlast the screen that asked for it, so the owner is tested when the answer
        // comes, not when the ad starts.
        if (watched && showing.Alive()) onWatched();
        analytics::SendWithStage("m_ad_reward", {{"ref", ref}, {"skip", watched ? "N" : "Y"}});
      });
}

void OfferVip(const Owner& showing, Action onVip) {
  Screens().OpenUI<PopupVip>(showing, {}, [onVip = std::move(onVip)] {
    // Asked again on leaving, since the purchase happens while the popup is open.
    if (IsVip()) onVip();
  });
}

bool PayGems(int price, std::string ref, const Action& grant) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  if (user.Cash.Get() < price) {
    PopupInsufficient::Open(Config::CASH_ITEM_IDX);
    return false;
  }
  // The price and the grant share one save, so that neither is stored without the other.
  user.SaveTogether([&] {
    user.ConsumCash(price);
    Run(grant);
  });
  analytics::SendWithStage("m_spend_gem", {{"quantity", std::to_string(price)}, {"ref", std::move(ref)}});
  return true;
}

int GemPriceOfIdleTime(int seconds) {
  const auto& rate = Quv::Tables::GetTable<Quv::ShopCurrency>().GetData(
      GameRoot::isEventMode ? kEventIdleTimeRow : kIdleTimeRow);
  // Multiplying first keeps the fraction. At a rate of 10 gems for 3600 seconds, 5400 seconds cost
  // 54000 / 3600 = 15; dividing first would give 10. BigInt holds the product, which may not fit
  // in an int.
  return std::max(0, Saturate32(BigInt(seconds) * rate.price_value / rate.currency_value));
}

}  // namespace cellworks::bonus
