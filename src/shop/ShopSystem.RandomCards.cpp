/*
 * Draws, times and sells the three-card offer of the mode in play. The offer's creatTime drives
 * it: it holds the moment of the next draw, not of the last one, and while it is unset the tick
 * passes the offer by. The start and the tick both end in RefreshRandomCardIdx, which fills the
 * slots, saves and signals the screens. A purchase empties a single slot and gives the same
 * signal.
 */
#include "shop/ShopSystem.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/ModeCurrency.h"
#include "app/services/QuvAnalyticsProp.h"
#include "app/ui/UISystem.h"
#include "cards/PopupNewCard.h"
#include "data/CardExtension.h"
#include "data/Tables.h"
#include "data/rows/CardRows.h"
#include "guidance/badges/GameNotificationSystem.h"
#include "shop/rewards/PopupInsufficient.h"
#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"

namespace cellworks {
namespace {

constexpr int kOfferedCards = 3;

RandomCardData& Offer() {
  return *GameRoot::Instance().UserData.CurShopData().randomCardData;
}

// A card whose shop_ratio is 0 does not count, however many of them the player owns.
bool OwnsEnoughEventCards() {
  const auto& owned = GameRoot::Instance().UserData.EvtManagerData;
  return kOfferedCards <= std::count_if(owned.begin(), owned.end(), [](const ManagerData& card) {
           return Quv::Tables::GetTable<Quv::Card>().GetData(card.ManagerIdx).shop_ratio != 0;
         });
}

}  // namespace

// An hour of 18 becomes 18 % 12 = 6, so the candidates are 06:00, 18:00 and 06:00 of the next day.
// At exactly 18:00 the result is the next 06:00, because a candidate equal to now is passed over.
DateTime ShopSystem::NextCardRefresh(DateTime now, int hour) {
  DateTime next = now.Date().AddHours(hour % kHoursBetweenRefreshes);
  while (next <= now) next = next.AddHours(kHoursBetweenRefreshes);
  return next;
}

void ShopSystem::StartRandomCards() {
  // A set time means that the offer is running. ChangeEventMode can call this on many changes of
  // the owned cards, and without this test each would redraw the cards and restore the early
  // refreshes.
  if (Offer().creatTime.IsSet()) return;
  Offer().creatTime = NextCardRefresh(TimeSystem::GetCurTime(), card_reset_time);
  RefreshRandomCardIdx(true);
}

void ShopSystem::TickRandomCards(DateTime now) {
  RandomCardData& offer = Offer();
  if (!offer.creatTime.IsSet()) return;
  if (offer.creatTime < now) {
    // Counting from now makes one draw cover all the refreshes missed while the game was closed.
    // The new time is set before the draw, since the draw ends with the save.
    offer.creatTime = NextCardRefresh(now, card_reset_time);
    RefreshRandomCardIdx(true);
  }
  offer.RCRemainTimeProperty.Set((offer.creatTime - now).WholeSeconds());
}

void ShopSystem::RefreshRandomCardIdx(bool Init) {
  GameRoot& root = GameRoot::Instance();
  RandomCardData& offer = Offer();
  if (!Init && offer.refreshCnt <= 0) return;
  offer.refreshCnt = Init ? card_reset_ad_count : offer.refreshCnt - 1;
  root.NotificationSystem.SetOnceNotification(NotificationCategory::FreeRandomCardADCount, Init);

  std::vector<int> drawn;
  // Each pick is handed the cards picked before it, so the list must grow inside the loop.
  for (int* slot : {&offer.itemIdx1, &offer.itemIdx2, &offer.itemIdx3}) {
    *slot = Quv::CardExtension::GetRandomCardIdx(drawn);
    drawn.push_back(*slot);
  }
  root.UserData.SaveCur(SaveDataType::RandomCardData);
  RandomCardsChanged.Emit();
}

void ShopSystem::ChangeEventMode() {
  GameRoot& root = GameRoot::Instance();
  // Drops the connection of an earlier call, so that repeated mode changes leave one handler.
  disposables.Clear();
  const auto startWhenReady = [this] {
    if (GameRoot::isEventMode && OwnsEnoughEventCards()) StartRandomCards();
  };
  startWhenReady();
  // The connection can outlive event mode, which is why the handler tests the mode again on each
  // change.
  root.UserData.EvtManagerData.Changed.Connect(disposables, startWhenReady);
  if (root.UserData.EvtShopData.randomCardData->refreshCnt > 0) {
    root.NotificationSystem.AddOnceNotification(NotificationCategory::FreeRandomCardADCount);
  }
}

void ShopSystem::BuyRandomCard(int idx) {
  UserDataSystem& user = GameRoot::Instance().UserData;
  const int cardIdx = Offer().GetItemIdx(idx);
  // A sold slot holds -1, so a second tap on it ends here.
  if (cardIdx <= 0) return;
  const Quv::CardData& card = Quv::Tables::GetTable<Quv::Card>().GetData(cardIdx);
  if (user.Hotdog.Get() < card.hotdog_price) {
    return PopupInsufficient::Open(CurHotdogIdx());
  }

  // Must be read before SetReward adds the card; afterwards no card would count as new.
  const bool isNew = !user.GetManagerData(cardIdx);
  user.SaveTogether([&] {
    user.ConsumHotDog(card.hotdog_price);
    user.SetReward(Config::Card, cardIdx, 1, true);
    Offer().SetItemIdx(idx, -1, GameRoot::isEventMode);
  });
  analytics::SendWithStage("m_spend_hotdog", {{"quantity", std::to_string(card.hotdog_price)},
                                              {"ref", "shop_card_" + std::to_string(card.grade)}});
  if (isNew) Screens().OpenUI<PopupNewCard>(this, [cardIdx](PopupNewCard& popup) { popup.Show(cardIdx); });
  RandomCardsChanged.Emit();
}

}  // namespace cellworks
