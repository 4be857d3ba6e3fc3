/*
 * Checks the text forms of amounts and durations and the eight-way direction of a vector, each
 * with a table of cases placed at the edges where the result changes.
 */
#include "app/Utility.h"

#include <gtest/gtest.h>

namespace cellworks::Quv::Utility {
namespace {

TEST(UtilityTest, AmountsTruncateAndRunThroughEveryTierOfUnits) {
  struct Case {
    std::string lead;
    size_t zeros;
    std::string shown;
  };
  // Each unit stands for three more zeros. 15 with 79 zeros is 150 times 10^78, and 78 / 3 = 26
  // gives z, the 26th unit; the 27th is aa. After ZZ there are no more units, so the number itself
  // grows to 1000.0. Digits are cut, not rounded: 1099 shows 1.0a.
  const Case cases[] = {{"999", 0, "999"},       {"1099", 0, "1.0a"},  {"999999", 0, "999.9a"},
                        {"-12345", 0, "-12.3a"}, {"15", 79, "150.0z"}, {"1", 81, "1.0aa"},
                        {"1", 159, "1.0ba"},     {"1", 2106, "1.0zz"}, {"1", 2109, "1.0Aa"},
                        {"1", 4137, "1.0AA"},    {"1", 6162, "1.0ZZ"}, {"1", 6165, "1000.0ZZ"}};
  for (const auto& [lead, zeros, shown] : cases) {
    EXPECT_EQ(CalculateMoneyToString(*BigInt::Parse(lead + std::string(zeros, '0'))), shown);
  }
}

TEST(UtilityTest, DurationsDropWhatTheirFormLeavesOut) {
  // The three forms are joined by bars: two units, one unit, and all units. 100000 seconds are
  // 86400 + 3 * 3600 + 46 * 60 + 40. A negative duration carries its sign in each part.
  const std::pair<int, std::string> cases[] = {{45, "0m 45s|0m|0m 45s"},
                                               {3599, "59m 59s|59m|59m 59s"},
                                               {86399, "23h 59m|23h|23h 59m 59s"},
                                               {100000, "1d 3h|1d|1d 3h 46m 40s"},
                                               {-90, "-1m -30s|-1m|-1m -30s"}};
  for (const auto& [seconds, shown] : cases) {
    EXPECT_EQ(GetTimeStringFormattingShort(seconds) + '|' + GetTimeStringFormattingTooShort(seconds) + '|' +
                  GetTimeStringFormattingLong(seconds),
              shown);
  }
}

TEST(UtilityTest, DirectionsChangeAtTheEdgesOfTheirSectors) {
  using enum DIRECTION;
  const std::pair<float, DIRECTION> cases[] = {
      {21, RIGHT}, {22, RIGHT_UP}, {201, LEFT}, {336, RIGHT_DOWN}, {337, RIGHT}};
  for (const auto& [degrees, direction] : cases) {
    EXPECT_EQ(GetDirectionEightWay({}, Affine::From({}, degrees, {1, 1}).Apply({100, 0}), 10), direction)
        << degrees;
  }
  // A vector of length 9 is shorter than the limit of 10 and so has no direction.
  EXPECT_EQ(GetDirectionEightWay({}, {9, 0}, 10), CENTER);
}

}  // namespace
}  // namespace cellworks::Quv::Utility
