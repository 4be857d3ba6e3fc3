/*
 * Checks the engine's value types at their limits and the order in which an observable value
 * reaches its subscribers. Numbers, dates and texts get malformed or huge input, which must come
 * back as an empty result, a clamped value or the text unchanged. The subscription tests let
 * handlers set, unsubscribe or destroy the very thing that is calling them, and record what was
 * delivered.
 */
#include <gtest/gtest.h>

#include "engine/core/BigInt.h"
#include "engine/core/DateTime.h"
#include "engine/core/Observable.h"
#include "engine/core/Text.h"

namespace cellworks {
namespace {

TEST(BigIntTest, ParsesDecimalsStrictly) {
  EXPECT_EQ(BigInt::Parse("010"), BigInt(10));
  EXPECT_EQ(BigInt::Parse("-000"), BigInt(0));
  EXPECT_EQ(BigInt::Parse("-123456789012345678901234567890")->ToString(), "-123456789012345678901234567890");
  for (const char* bad : {"", "-", "0x10", "1 ", "1e3", "+1"}) EXPECT_FALSE(BigInt::Parse(bad)) << bad;
  const std::string longest(BigInt::kMaxDigits, '9');
  EXPECT_EQ(BigInt::Parse("-" + longest)->ToString(), "-" + longest);
  EXPECT_FALSE(BigInt::Parse(longest + "9"));
  // The length limit counts leading zeros too, so this is refused although its value is 0.
  EXPECT_FALSE(BigInt::Parse(std::string(10'000'000, '0')));
}

TEST(BigIntTest, NarrowingSaturates) {
  const BigInt huge = *BigInt::Parse("1000000000000000000000000");
  EXPECT_EQ(Saturate32(huge), INT32_MAX);
  EXPECT_EQ(Saturate32(-huge), INT32_MIN);
  EXPECT_EQ(Saturate32(3e9f), INT32_MAX);
  EXPECT_EQ(Saturate32(-1.9), -1);
  EXPECT_FLOAT_EQ(Fraction(huge / 4, huge), 0.25f);
}

TEST(DateTimeTest, ConvertsBetweenTicksAndTheCalendar) {
  EXPECT_EQ(DateTime::FromCivil({1970, 1, 1})->ticks, DateTime::kUnixEpochTicks);
  EXPECT_FALSE(DateTime::FromCivil({2027, 2, 29}));
  // 2028 is a leap year, so 45 seconds after 23:59:30 is 00:00:15 on 29 February.
  const auto next = DateTime::FromCivil({2028, 2, 28, 23, 59, 30})->AddSeconds(45).ToCivil();
  EXPECT_EQ(std::tuple(next.month, next.day, next.hour, next.second), std::tuple(2, 29, 0, 15));
  EXPECT_EQ(DateTime{}.AddDays(1e30).AddDays(1e30).ticks, DateTime::kMaxTicks);
}

TEST(TextTest, FillsFormatsAndLeavesBrokenOnesAlone) {
  EXPECT_EQ(FormatText("{1}-{0:D3} {{x}}", 7, "a"), "a-007 {x}");
  for (const char* broken : {"{0", "0}", "{1}", "{name}", "{0:Q}"}) EXPECT_EQ(FormatText(broken, 7), broken);
}

TEST(ObservableTest, DeliversAtOnceThenOnChangeAndNeverAStaleValueLast) {
  Object owner;
  Observable<int> value(1);
  std::vector<int> seen;
  // Set(9) reaches this handler first, and it sets 5 from within. The nested delivery hands 5 to
  // the second handler, so the outer one must drop its outdated 9.
  value.Subscribe(&owner, [&](int now) { value.Set(std::min(now, 5)); });
  value.Subscribe(&owner, [&](int now) { seen.push_back(now); });
  value.Set(1);
  value.Set(9);
  EXPECT_EQ(seen, (std::vector{1, 5}));
}

TEST(ObservableTest, ASubscriptionSurvivesClearingItsBagInItsFirstDelivery) {
  Subscriptions bag;
  Observable<int> seconds(0);
  std::vector<int> seen;
  // The first call, with 0, comes from inside Subscribe, and clearing the bag then must not end
  // the subscription. The later 0 does end it, so 7 never arrives.
  seconds.Subscribe(bag, [&](int left) {
    seen.push_back(left);
    if (left == 0) bag.Clear();
  });
  for (const int left : {2, 0, 7}) seconds.Set(left);
  EXPECT_EQ(seen, (std::vector{0, 2, 0}));
}

TEST(ObservableTest, ADeliveryMayDestroyOwnersAndTheValueItself) {
  Object first;
  auto second = std::make_unique<Object>();
  // So long a string keeps its characters on the heap: the third handler would read freed memory
  // if the text died with the value.
  auto value = std::make_unique<Observable<std::string>>();
  std::string trace;
  value->OnChange(first, [&] { second.reset(); });
  value->OnChange(*second, [&] { trace += "dead owner "; });
  value->OnChange(first, [&](const std::string& text) {
    value.reset();
    trace += text;
  });
  value->OnChange(first, [&] { trace += " dead value"; });
  value->Set("a text too long to be stored in place");
  EXPECT_EQ(trace, "a text too long to be stored in place");
}

}  // namespace
}  // namespace cellworks
