/*
 * Checks when the shop's card offer renews, in hours counted from one midnight.
 */
#include "shop/ShopSystem.h"

#include <gtest/gtest.h>

namespace cellworks {
namespace {

TEST(ShopSystem, TheCardOfferRenewsAtTheNextSuchHourOfEitherHalfDay) {
  const DateTime midnight = *DateTime::FromCivil({2027, 1, 4});
  // Settings twelve hours apart agree: 17 acts as 5, and -1 as 11. Exactly on the hour, the
  // following one counts.
  const struct {
    int setting;
    double now;
    double next;
  } cases[] = {{12, 9, 12}, {12, 15, 24}, {12, 12, 24}, {12, 0, 12}, {5, 4.5, 5},
               {5, 9, 17},  {5, 18, 29},  {17, 1, 5},   {-1, 0, 11}};
  for (const auto& [setting, now, next] : cases) {
    EXPECT_EQ(ShopSystem::NextCardRefresh(midnight.AddHours(now), setting), midnight.AddHours(next))
        << setting << " at " << now;
  }
}

}  // namespace
}  // namespace cellworks
