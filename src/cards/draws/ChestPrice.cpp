/*
 * Settles at construction whether a number of draws is paid in keys or gems, and then shows,
 * checks and takes that price. The choice and the key count are a snapshot, so a price should be
 * built just before it is used.
 */
#include "cards/draws/ChestPrice.h"

#include "app/GameRoot.h"
#include "app/services/QuvAnalyticsProp.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "state/UserDataSystem.h"

namespace cellworks {

ChestPrice::ChestPrice(int chestIdx, int draws)
    : chest_(Quv::Tables::GetTable<Quv::ShopChest>().GetData(chestIdx)), draws_(draws) {
  const Ref<ItemData> keys = GameRoot::Instance().UserData.GetItemData(chest_.price_idx);
  // Multiplied in 64 bits and then clamped, so a large price cannot wrap round to a small one.
  const int keyPrice = Saturate32(int64_t{chest_.price_value} * draws);
  keysHeld_ = keys ? keys->Count : 0;
  // Keys pay for all or nothing: at 1 key a draw, ten draws with 9 keys held are charged wholly in
  // gems, and the keys stay.
  inKeys_ = keys && keysHeld_ >= keyPrice;
  amount_ = inKeys_ ? keyPrice : Saturate32(int64_t{chest_.gem_price} * draws);
}

bool ChestPrice::CanPay() const {
  return inKeys_ || GameRoot::Instance().UserData.Cash.Get() >= amount_;
}

void ChestPrice::Draw(Image& icon, Label& amount) const {
  icon.sprite = inKeys_ ? Config::GetRewardIcon(Config::Item, chest_.price_idx)
                        : Config::GetRewardIcon(Config::Currency, Config::CASH_ITEM_IDX);
  amount.SetText(std::to_string(amount_));
}

bool ChestPrice::Pay() const {
  if (!CanPay()) return false;
  UserDataSystem& player = GameRoot::Instance().UserData;
  if (inKeys_) {
    // Writes the count seen at construction less the price, so keys gained or spent in between
    // would be overwritten.
    player.GetItemData(chest_.price_idx)->SetCnt(keysHeld_ - amount_);
  } else {
    player.ConsumCash(amount_);
  }
  OpenBoxLog();
  return true;
}

void ChestPrice::OpenBoxLog() const {
  analytics::SendWithStage("m_open_box", {{"used", inKeys_ ? "1" : "0"},
                                          {"idx", std::to_string(chest_.idx)},
                                          {"count", std::to_string(draws_)}});
  // Gem spending gets a report of its own; an opening paid with keys ends with the first.
  if (inKeys_) return;
  analytics::SendWithStage(
      "m_spend_gem", {{"quantity", std::to_string(amount_)}, {"ref", FormatText("chest_{0}", chest_.idx)}});
}

}  // namespace cellworks
