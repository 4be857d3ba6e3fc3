#pragma once

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/Observable.h"

namespace cellworks {

// The shop's live state: the player's entitlements and the timers of all offers. What is saved lives in the
// player state; every operation works on the shop data of the mode in play.
class ShopSystem : public Object {
 public:
  // Rows of the ShopVIP table.
  static constexpr int kVipRow = 90001;
  static constexpr int kPassRow = 90002;
  static constexpr int kPremiumPassRow = 90003;
  // The ability that adds refreshes to the card offer.
  static constexpr int kCardRefreshAbility = 302;
  // The card offer is drawn again this often, at the same hours each day.
  static constexpr int kHoursBetweenRefreshes = 12;

  // Whether a key names a product that can be obtained: an entitlement, a package, or a gem pack.
  static bool IsProductKey(std::string_view key);

  bool VIP = false;
  bool EventPass = false;
  bool EventPassPremium = false;
  // True from obtaining either pass until `ClearPasses`.
  Observable<bool> OnPass{false};
  // Seconds left of the window in which the HUD offers VIP; there is none at 0 or less.
  Observable<int> OnVipCooltime{-1};

  // Until this is set the count-downs of the offers mean nothing.
  bool bInit = false;
  // Both include the player's abilities.
  int free_chest_cooltime = 2147483647;
  int card_reset_ad_count = 3;

  // Every frame. The first call runs `Init`; the count-downs follow the game clock once a second.
  void Update();
  void Init();
  // What the tick does each second, for a change that must show at once.
  void RefreshCountDowns();
  // The free chest of the mode in play is ready below 0.
  int FreeChestSecondsLeft() const;

  // The one way in which a product is taken: records its key, runs the grant, adds a tower point and saves.
  void ObtainProduct(const std::string& productKey, int rowIdx, const Action& onObtained);
  // Drops both pass flags. The keys are the caller's to remove.
  void ClearPasses();
  // Counts a watched ad toward the next VIP offer.
  void AddADCount();

  // Gives every timed package that is open at this stage a fresh run, and starts the card offer when it is
  // due.
  void AssignPackage(int stageIdx);
  // Start the event packages that open at exactly this level. Nothing happens outside event mode.
  void CheckEventPackage(int compEvtQuestOrder);
  void CheckEventPackageForRoulette(int RouletteLv);
  // Starts the event's card offer, now or once the player owns three cards that it can draw.
  void ChangeEventMode();
  void StartEvent() {}

  // Draws three new cards. `Init` restores the early refreshes; without it one is spent, if any is left.
  void RefreshRandomCardIdx(bool Init);
  // Sells the card in slot 0 to 2 for hotdogs, or reports the shortage.
  void BuyRandomCard(int idx);
  // The three cards or the refreshes left have changed.
  Signal<> RandomCardsChanged;

  void CalculateCoolTimeByAbility();
  void CalculateResetCntByAbility();

  // The first moment after `now` at `hour` o'clock, morning or evening.
  static DateTime NextCardRefresh(DateTime now, int hour);

 private:
  void TickRandomCards(DateTime now);
  void StartRandomCards();
  void StartEventPackages(int openType, int level);

  int shop_start_stage = 0;
  int vip_icon_ad_count = 5;
  int vip_icon_time = 5;
  int card_reset_time = 12;
  float deltaTime = 0;
  int cur_vip_ad_count = 0;
  DateTime vipStartTime;
  Subscriptions disposables;
};

}  // namespace cellworks
