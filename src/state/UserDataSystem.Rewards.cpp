/*
 * Hands out rewards of each kind to the player. SetReward picks the method by type and works for
 * the mode in play, while GrantCard and GrantItem are told the mode and can also serve the one not
 * in play. Cards and items are added to the record the player owns, or start a new one. Large
 * amounts are cut to 32 bits wherever the target counts in int.
 */
#include "state/UserDataSystem.h"
#include "app/GameRoot.h"
#include "data/Tables.h"
#include "engine/core/Log.h"
#include "shop/ShopSystem.h"
#include "state/Effects.h"
#include "state/GachaQueue.h"
#include "state/TimeSystem.h"
#include "world/yard/StakeOutSystem.h"

namespace cellworks {
namespace {

constexpr int kEventCashIdx = 19301;
constexpr int kMinigameCard = 51001;

}  // namespace

void UserDataSystem::SetReward(int rewardType, int rewardIdx, const BigInt& rewardCnt, bool refreshHUD) {
  switch (rewardType) {
    case Config::Currency: GrantCurrency(rewardIdx, rewardCnt, refreshHUD); break;
    case Config::Card: GrantCard(GameRoot::isEventMode, rewardIdx, Saturate32(rewardCnt)); break;
    case Config::Item: GrantItem(GameRoot::isEventMode, rewardIdx, Saturate32(rewardCnt)); break;
    // Only queued here; the cards are drawn later, unlike in GrantOwed, which draws at once when
    // quiet.
    case Config::Gacha: gachaQueue_->Add(rewardIdx, Saturate32(rewardCnt)); break;
    default: break;
  }
}

void UserDataSystem::SetEventReward(bool isEventMode, int rewardType, int rewardIdx,
                                    const BigInt& rewardCnt) {
  if (rewardType == Config::Card) GrantCard(isEventMode, rewardIdx, Saturate32(rewardCnt));
  if (rewardType != Config::Item) return;

  SaveTogether([&] {
    // The tickets that come with the premium pass are today's.
    if (rewardIdx == Config::JACKPOT_TICKET && GameRoot::Instance().ShopSystem.EventPassPremium &&
        !evtUserData.TicketEarnTime.IsSet()) {
      // Marks today as served, so CheckEnableRetryJackpot adds no second set of tickets before
      // midnight.
      evtUserData.TicketEarnTime = TimeSystem::GetCurTime().Date().AddDays(1);
      Save(SaveDataType::EventUserData);
    }
    GrantItem(isEventMode, rewardIdx, Saturate32(rewardCnt));
  });
}

// Money and hotdogs go to whichever mode the wallet stands for, not to one named by the index. A
// caller that needs the other mode must switch the wallet first, as GrantOwed does.
void UserDataSystem::GrantCurrency(int currencyIdx, const BigInt& amount, bool refreshHUD) {
  switch (currencyIdx) {
    case Config::MONEY_ITEM_IDX:
    case Config::EVENT_MONEY_ITEM_IDX:
      EarnMoney(amount);
      // The screens show a separate amount. Without the refresh it stays behind the real one until
      // something else updates it.
      if (refreshHUD) UIMoney.Set(Money.Get());
      break;
    case Config::HOTDOG_ITEM_IDX:
    case Config::EVENT_HOTDOG_ITEM_IDX:
      EarnHotDog(Saturate32(amount));
      if (refreshHUD) UIHotdog.Set(Hotdog.Get());
      break;
    case Config::CASH_ITEM_IDX:
    case kEventCashIdx:
      EarnCash(Saturate32(amount));
      if (refreshHUD) UICash.Set(Cash.Get());
      break;
    case Config::MINIGAME_COIN_IDX: EarnMiniCoin(Saturate32(amount)); break;
    // This and the next case call two methods whose names differ by one letter; swapping them
    // would pay the wrong kind of coin.
    case Config::ROULETTE_COIN_IDX: EernRouletteCoin(amount); break;
    case Config::EVENT_ROULETTE_COIN_IDX: EarnRouletteCoin(amount); break;
    default: break;
  }
}

void UserDataSystem::GrantCard(bool isEvent, int cardIdx, int copies) {
  const auto& row = Quv::Tables::GetTable<Quv::Card>().GetData(cardIdx);
  const bool stakeOut = row.type == Config::StakeOut;
  auto& cards = isEvent ? EvtManagerData : ManagerData;
  const auto owned = cards.Find([cardIdx](const auto& card) { return card.ManagerIdx == cardIdx; });
  // Only a new card is checked: it needs a table row with an index and at least one copy. For a
  // card already owned, the copies are passed on as they are.
  if (!owned && (row.idx == 0 || copies < 1)) {
    log::Warn("{} copies of card {} cannot be granted", copies, cardIdx);
    return;
  }

  SaveTogether([&] {
    if (owned) {
      owned->EarnManagerCard(copies);
    } else {
      cellworks::ManagerData card;
      card.ManagerIdx = cardIdx;
      card.ManagerLv = 1;
      // The first copy becomes the card itself and the rest are spares: 5 copies give level 1 with
      // a count of 4.
      card.ManagerCount = copies - 1;
      // The production of a new stake-out card starts counting now; unset, it would have no start
      // to count from.
      if (stakeOut) card.earnItemTime = TimeSystem::GetCurTime();
      cards.AddBound(card, isEvent);
    }
    Save(ForMode(SaveDataType::ManagerData, isEvent));
    if (stakeOut) GameRoot::Instance().StakeOutSystem.RefreshManagers(cardIdx);
    // The badges are checked only when the card went to the mode in play.
    if (isEvent == GameRoot::isEventMode) state::CheckBadge(NotificationCategory::All);
  });
}

void UserDataSystem::GrantItem(bool isEvent, int itemId, int count) {
  auto& items = isEvent ? EvtItemData : ItemData;
  if (const auto owned = items.Find([itemId](const auto& item) { return item.ItemID == itemId; })) {
    // The count may be negative, which is how RetryJackpot takes a ticket away.
    owned->SetCnt(state::SaturatedSum(owned->Count, count));
    return;
  }
  cellworks::ItemData item;
  item.ItemID = itemId;
  item.Count = count;
  items.AddBound(item, isEvent);
}

BigInt UserDataSystem::GetReward(int rewardType, int rewardIdx) const {
  // Answers how much the player holds of a currency, and 0 for anything else.
  if (rewardType != Config::Currency) return 0;
  switch (rewardIdx) {
    case Config::CASH_ITEM_IDX: return Cash.Get();
    case Config::HOTDOG_ITEM_IDX: return Hotdog.Get();
    case Config::MONEY_ITEM_IDX: return Money.Get();
    default: return 0;
  }
}

void UserDataSystem::GetMinigamePenalty() {
  // Given once: the flag is set in the same write as the gift, so a reload cannot bring a second
  // one.
  if (isGetPenaltyMinigame) return;
  SaveTogether([this] {
    const auto& gift = Quv::Tables::GetTable<Quv::MiniGameGive>().GetData(StageIdx.Get());
    if (gift.card > 0) GrantCard(GameRoot::isEventMode, kMinigameCard, gift.card);
    if (gift.miniCoin > 0) EarnMiniCoin(gift.miniCoin);
    isGetPenaltyMinigame = true;
    Save(SaveDataType::UserData);
  });
  state::CheckBadge(NotificationCategory::AbilityLevelPossible);
}

}  // namespace cellworks
