/*
 * Tests the game's time: how it reads written dates, where it takes the current moment from at
 * launch, and when the daily reset falls. The last two run the whole game, with a local server
 * playing the network's clock and a simulated device clock that the test moves.
 */
#include <gtest/gtest.h>

#include "state/TimeSystem.h"
#include "state/UserDataSystem.h"
#include "support/Journey.h"
#include "support/LoopbackServer.h"

namespace cellworks {
namespace {

DateTime At(const DateTime::Civil& civil) {
  return DateTime::FromCivil(civil).value();
}

TEST(TimeSystem, ReadsTheMonthFirstAndAnythingElseAsTheZeroMoment) {
  const std::map<std::string, DateTime> cases{
      {"07/08/2021 10:00:00", At({2021, 7, 8, 10})},
      {"7/8/2021", At({2021, 7, 8})},
      {"7/8/2021 12:05 AM", At({2021, 7, 8, 0, 5})},
      {"7/8/2021 1:05:09 PM", At({2021, 7, 8, 13, 5, 9})},
      {"", {}},
      {"13/08/2021", {}},
      {"02/30/2021", {}},
      {"7/8/2021 noon", {}},
  };
  for (const auto& [text, moment] : cases) {
    EXPECT_EQ(TimeSystem::GetConvertUSTimeFromString(text), moment) << text;
  }
}

using GameClock = Journey;

TEST_F(GameClock, TakesTheNetworksDateOrElseTheDevices) {
  const std::string date = "Tue, 05 Jan 2027 10:00:00 GMT";
  struct Case {
    LoopbackServer::Answer answer;
    bool network;
  };
  // A date counts only from a successful answer and only if it can be read; the other four rows
  // fall back to the device.
  const Case cases[] = {{{.headers = {{"Date", date}}}, true},
                        {{.status = 500, .headers = {{"Date", date}}}, false},
                        {{.headers = {{"Date", "tomorrow"}}}, false},
                        {{}, false},
                        {{.silent = true}, false}};
  for (const Case& c : cases) {
    const LoopbackServer server([&](const LoopbackServer::Request&) { return c.answer; });
    // Only a silent peer is waited out, briefly; one that answers has the game's own wait, so that a busy
    // machine cannot turn its answer into a time-out.
    UseSettings(c.answer.silent
                    ? fmt::format(R"({{"time_url": "{}", "request_timeout_seconds": 0.5}})", server.Url())
                    : fmt::format(R"({{"time_url": "{}"}})", server.Url()));
    Launch();
    // The header is in GMT and the game keeps local time, hence the conversion.
    const DateTime expected = c.network ? clock.ToLocal(At({2027, 1, 5, 10})) : clock.LocalNow();
    const DateTime now = TimeSystem::GetCurTime();
    EXPECT_NEAR((now - expected).TotalSeconds(), 0, 10);

    // Once launched, the game counts on by itself: three days on the device add nothing to the two
    // seconds played.
    clock.Set(clock.LocalNow().AddDays(3));
    Wait(2);
    EXPECT_NEAR((TimeSystem::GetCurTime() - now).TotalSeconds(), 2, 0.1)
        << "the device's clock moved the game's";
    Kill();
  }
}

TEST_F(GameClock, TheDailyResetIsAlwaysTheNextSixOClock) {
  clock.Set(At({2027, 1, 4, 14}));
  LaunchAtStage(1);
  Wait(2);
  // From 14:00 to 06:00 the next day is 16 hours; the 20 s allow for the time spent launching and
  // waiting.
  EXPECT_NEAR(User().DailyResetRemainTimeProperty.Get(), 16 * 3600, 20);
  // Past a missed reset, to 03:00.
  Away(37 * 3600);
  Wait(2);
  EXPECT_NEAR(User().DailyResetRemainTimeProperty.Get(), 3 * 3600, 20);
}

}  // namespace
}  // namespace cellworks
