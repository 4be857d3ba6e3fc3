/*
 * Holds rewards that are promised but not yet handed over, so that closing the game in between
 * does not lose them. Owe records a grant in memory and, if durable, as rows in the save; running
 * the grant removes the rows and hands out the goods in one write. Rows still in the file at the
 * next load are granted by SettleSavedDebts, which keeps the cards among them for TakeUnseenCards.
 */
#include "state/UserDataSystem.h"
#include "app/GameRoot.h"
#include "data/Tables.h"
#include "engine/core/Log.h"
#include "state/GachaQueue.h"

namespace cellworks {
namespace {

// A quest mark holds the stage of its quest list, which a later stage replaces.
int QuestStageOf(const UserDataSystem& user, bool isEvent) {
  if (!isEvent) return user.StageIdx.Get();
  return Quv::Tables::GetTable<Quv::EventInfo>().GetData(user.EventIdx.Get()).stage_idx;
}

}  // namespace

OwedGrant UserDataSystem::OweQuestMark(int questOrder) {
  // The count field carries the stage here, not an amount; GrantOwed compares it before it marks
  // the quest.
  return Owe({{OwedGoods::kQuestMark, questOrder, QuestStageOf(*this, GameRoot::isEventMode)}});
}

OwedGrant UserDataSystem::Owe(std::vector<OwedGoods> goods, bool refreshHUD, bool durable) {
  // Finished grants are cleared out here, whenever a new one is owed, so the list does not grow
  // without end.
  std::erase_if(owed_, [](const OwedGrant& owed) { return !owed.Pending(); });
  const int id = ++lastGrantId_;
  // The mode is fixed when the debt arises, so the goods go to that mode even if the player has
  // switched before the grant runs.
  const bool isEvent = GameRoot::isEventMode;
  if (durable) {
    for (const OwedGoods& part : goods) {
      // The parts of one grant share its id, so DropOwed removes them together.
      owedRows_.push_back({id, isEvent, part.type, part.idx, part.count.ToString()});
    }
    Save(SaveDataType::OwedData);
  }
  Action grant = [this, id, isEvent, refreshHUD, goods = std::move(goods)] {
    SaveTogether([&] {
      // Removing the rows and granting the goods share one write. Written apart, a stop in between
      // could pay the debt twice or not at all.
      DropOwed(id);
      for (const OwedGoods& part : goods) GrantOwed(isEvent, part, refreshHUD, false);
    });
  };
  // The second action removes the rows without granting anything.
  return owed_.emplace_back(OwedGrant(std::move(grant), [this, id] { DropOwed(id); }));
}

OwedGrant UserDataSystem::OweReward(int rewardType, int rewardIdx, const BigInt& rewardCnt) {
  if (rewardType == Config::TimeWarp) {
    // A time warp is turned into money at once, so its worth is that of the rooms now, not of
    // those at the time of the grant.
    const BigInt money = GetOfflineValue(Quv::Tables::GetTable<Quv::TimeWarp>().GetData(rewardIdx).time);
    return Owe({{Config::Currency, Config::MONEY_ITEM_IDX, money}});
  }
  return Owe({{rewardType, rewardIdx, rewardCnt}});
}

void UserDataSystem::SettleOwed() {
  // A grant may owe more: a gacha reward owes its cards.
  while (!owed_.empty()) {
    // Grants made while settling land in the emptied list and are taken by the next round, without
    // touching the one being walked.
    for (const OwedGrant& owed : std::exchange(owed_, {})) owed.Settle();
  }
}

std::vector<OwedGoods> UserDataSystem::TakeUnseenCards() {
  return std::exchange(unseenCards_, {});
}

void UserDataSystem::DropOwed(int grantId) {
  if (std::erase_if(owedRows_, [grantId](const OwedData& row) { return row.GrantID == grantId; }) > 0) {
    Save(SaveDataType::OwedData);
  }
}

std::vector<OwedGoods> UserDataSystem::GrantOwed(bool isEvent, const OwedGoods& goods, bool refreshHUD,
                                                 bool quiet) {
  if (goods.type == OwedGoods::kQuestMark) {
    auto& quests = isEvent ? EvtQuestData : QuestData;
    const auto quest = quests.Find([&goods](const auto& record) { return record.QuestOrder == goods.idx; });
    // The same order number in a later stage is another quest, so a mark from an earlier stage is
    // dropped.
    if (quest && goods.count == QuestStageOf(*this, isEvent)) quest->ReceviedProperty.Set(true);
    return {};
  }
  // Both must match: SetReward picks cards and items by the mode of the game, but money by the
  // wallet's mode.
  const bool inPlay = isEvent == GameRoot::isEventMode && isEvent == walletIsEvent_;
  if (inPlay && !quiet) {
    SetReward(goods.type, goods.idx, goods.count, refreshHUD);
    return {};
  }

  const int count = Saturate32(goods.count);
  std::vector<OwedGoods> cards;
  switch (goods.type) {
    case Config::Currency: {
      // Money and hotdogs go to the mode's own wallet.
      const bool wallet = walletIsEvent_;
      // The wallet is lent to the other mode for this grant and then given back. BindWallet's
      // handlers store the new amount in the right record along the way.
      if (wallet != isEvent) SyncWallet(isEvent);
      GrantCurrency(goods.idx, goods.count, false);
      if (wallet != isEvent) SyncWallet(wallet);
      break;
    }
    case Config::Card:
      GrantCard(isEvent, goods.idx, count);
      cards.push_back(goods);
      break;
    case Config::Item: GrantItem(isEvent, goods.idx, count); break;
    case Config::Gacha:
      // Drawn at once instead of queued, so the cards can be returned to the caller.
      for (const PopupGacha::GachaData& card : GachaQueue::Draw(goods.idx, count)) {
        GrantCard(isEvent, card.ItemIdx, card.ItemCnt);
        cards.push_back({Config::Card, card.ItemIdx, card.ItemCnt});
      }
      break;
    default: log::Warn("A reward of type {} cannot be granted", goods.type);
  }
  return cards;
}

void UserDataSystem::SettleSavedDebts(const std::vector<OwedData>& debts) {
  if (debts.empty()) return;
  SaveTogether([&] {
    // The old rows are paid below, so the saved table is emptied in the same write that stores
    // their goods.
    owedRows_.clear();
    Save(SaveDataType::OwedData);
    for (const OwedData& row : debts) {
      // The read has checked the amount.
      const OwedGoods goods{row.RewardType, row.RewardIdx, BigInt::Parse(row.RewardCnt).value_or(0)};
      for (OwedGoods& card : GrantOwed(row.IsEvent, goods, false, true))
        unseenCards_.push_back(std::move(card));
    }
  });
  RefreshUICurrency();
}

}  // namespace cellworks
