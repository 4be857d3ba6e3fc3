#pragma once

#include <string>

#include "engine/core/BigInt.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"

namespace cellworks {

class Node;

// Display formats and small conversions. Every format truncates.
namespace Quv::Utility {

enum class DIRECTION { LEFT = 1, LEFT_DOWN, LEFT_UP, CENTER, RIGHT, RIGHT_DOWN, RIGHT_UP, DOWN, UP };

// 999, 1.0a, 999.9a, 1.2b ... z, aa ... zz, Aa ... Zz, AA ... ZZ.
std::string CalculateMoneyToString(const BigInt& amount);

// "1h 1m", "1h" and "1h 1m 1s".
std::string GetTimeStringFormattingShort(int seconds);
std::string GetTimeStringFormattingTooShort(int seconds);
std::string GetTimeStringFormattingLong(int seconds);
// "3.2s"
std::string CycleTimeToString(float seconds);

// `CENTER` for a way shorter than `threshold`.
DIRECTION GetDirectionEightWay(Vec2 begin, Vec2 end, int threshold);
Vec2 worldToLocalUISpace(const Node& parentT, Vec2 worldPos);

DateTime ConvertFromUnixTimestamp(double timestamp, bool _local);
// Of a moment in universal time.
double ConvertToUnixTimestamp(DateTime date);
// The framework's own clock, in Unix seconds. Timers and offers run on `TimeSystem` instead.
void StartGameTime();
double GetCurTime();

}  // namespace Quv::Utility
}  // namespace cellworks
