#pragma once

#include <vector>

#include "data/rows/CardRows.h"

namespace cellworks {

class ExchangeData;

// The rules of the card exchange, in the mode in play. A type is `ExchangeData::kHotdog` or `kCard`.
namespace ExchangeOffers {

// Those of the stage's band, in table order.
std::vector<const Quv::CardExchangeData*> OfType(int type);
// A saved exchange names its offer by `idx` or by `reward_idx`. The all-zero row when there is none.
const Quv::CardExchangeData& Of(const ExchangeData& exchange);
// Draws the card of a card exchange, unless that has been done.
void DrawReward(ExchangeData& exchange);
// To the analytics.
void Report(const ExchangeData& exchange, bool finished);

}  // namespace ExchangeOffers
}  // namespace cellworks
