/*
 * Finds the exchange offers for the current stage and mode, and links a saved exchange back to its
 * table row. DrawReward and the card report both rely on that link, which in turn falls back on
 * the current offers.
 */
#include "cards/exchange/ExchangeOffers.h"

#include <algorithm>

#include "app/GameRoot.h"
#include "app/services/QuvAnalyticsProp.h"
#include "data/RandomGroupExtension.h"
#include "data/Tables.h"
#include "state/records/ShopRecords.h"

namespace cellworks::ExchangeOffers {
namespace {

using Offer = Quv::CardExchangeData;

const Quv::CardExchange& All() {
  return Quv::Tables::GetTable<Quv::CardExchange>();
}

}  // namespace

// The band is the highest start_stage not above the current stage: with bands 1, 10 and 20, stage
// 15 gets 10. It is found across all types and modes, so a type without rows in that band yields
// an empty list.
std::vector<const Offer*> OfType(int type) {
  int band = 0;
  for (const Offer& offer : All().DataList()) {
    if (offer.start_stage <= GameRoot::CurStageIdx()) band = std::max(band, offer.start_stage);
  }
  auto offers = All().Where(&Offer::start_stage, band);
  const int mode = GameRoot::isEventMode ? 1 : 0;
  std::erase_if(offers, [&](const Offer* offer) { return offer->type != type || offer->stage_type != mode; });
  return offers;
}

// A match by idx wins; then reward_idx is tried among the current offers, and last in the whole
// table, for an exchange begun in another band.
const Offer& Of(const ExchangeData& exchange) {
  if (const Offer* offer = All().Find(exchange.exchangeIdx)) return *offer;
  for (const Offer* offer : OfType(exchange.exchangeType)) {
    if (offer->reward_idx == exchange.exchangeIdx) return *offer;
  }
  const auto ofOtherBands = All().Where(&Offer::reward_idx, exchange.exchangeIdx);
  return ofOtherBands.empty() ? All().GetData(exchange.exchangeIdx) : *ofOtherBands.front();
}

void DrawReward(ExchangeData& exchange) {
  // A reward of 0 means not drawn yet, so repeated calls keep the first prize.
  if (exchange.exchangeType != ExchangeData::kCard || exchange.exchangeReward != 0) return;
  const int pool = Of(exchange).reward_idx;
  const auto prize = Quv::RandomGroupExtension::DrawPrize(pool > 0 ? pool : exchange.exchangeIdx);
  exchange.exchangeReward = prize.reward_idx;
  exchange.exchangeRewardType = prize.reward_type;
}

void Report(const ExchangeData& exchange, bool finished) {
  const std::string isfin = finished ? "Y" : "N";
  if (exchange.exchangeType == ExchangeData::kHotdog) {
    return analytics::SendWithStage("m_exchange_hotdog", {{"isfin", isfin}});
  }
  const Offer& offer = Of(exchange);
  analytics::SendWithStage(
      "m_exchange_card",
      {{"type", std::to_string(offer.card_type)}, {"grade", std::to_string(offer.grade)}, {"isfin", isfin}});
}

}  // namespace cellworks::ExchangeOffers
