/*
 * Checks the event calendar, the reward ladders, the roulette and the event pass. Event windows
 * are compared row by row with the one before, so the sheet has to be in order of time. The ladder
 * rules are then applied to each event stage, using the cards that can be won there. Stake-out
 * cards are required on the ladders and refused in other reward sheets. The pass comes last
 * because its checks stop early when it has the wrong number of rows.
 */
#include <algorithm>
#include <cstdio>
#include <utility>

#include "data/content/ContentCheck.h"
#include "engine/core/DateTime.h"
#include "engine/core/Text.h"

namespace cellworks::content {
namespace {

std::optional<DateTime> ParseMoment(const std::string& text) {
  DateTime::Civil at;
  const int fields = std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d", &at.month, &at.day, &at.year,
                                 &at.hour, &at.minute, &at.second);
  // The full form has 19 characters, so a missing leading zero or extra text at the end is refused
  // even when all six fields were read.
  return fields == 6 && text.size() == 19 ? DateTime::FromCivil(at) : std::nullopt;
}

}  // namespace

void ContentCheck::Events() {
  const int noticeHours = sheets_.Setting("Define", "event_notice_time");
  DateTime lastEnd;
  for (const Line& event : sheets_["EventInfo"]) {
    const auto start = ParseMoment(event.Text("start"));
    const auto end = ParseMoment(event.Text("end"));
    // Only a valid window reaches the comparison below. A bad one is reported and leaves lastEnd
    // as it was, so the next event is measured against the last valid end.
    if (Expect(start && end && *start < *end, event,
               "start and end are MM/DD/YYYY HH:MM:SS, in that order")) {
      // The notice belongs to the window: with 24 hours of notice, an event must start at least 24
      // hours after the previous one ends. The exchange stores this end for the next row.
      Expect(start->AddHours(-noticeHours) >= std::exchange(lastEnd, *end), event,
             "windows, notice included, do not overlap");
    }
    const Line* roulette = Room(event["roulette_idx"]);
    Expect(event["idx"] > 0, event, "idx is above 0");
    Expect(roulette && (*roulette)["type"] == 999, event, "roulette_idx is a roulette room");
    Expect(stages_.contains(event["stage_idx"]) && sheets_["EventSwapBg"].Find("stage", event["stage_idx"]),
           event, "the stage has rooms and a curtain");
  }

  const auto isStakeOut = [this](const Reward& reward) {
    return reward.type == kCard && Card(reward.idx) && (*Card(reward.idx))["type"] == kStakeOut;
  };
  ExpectPositive("EventQuest", {"clear_value"});
  for (const int stage : eventStages_) {
    const Lines ladder = sheets_["EventQuest"].Where("idx", stage);
    ExpectCounting(ladder, "order");
    // At least one step must pay such a card in its plain reward; one paid only in the pass_
    // columns does not count.
    Expect(!ladder.If([&](const Line& step) { return isStakeOut(RewardsOf(step).at(0)); }).empty(),
           "EventQuest", fmt::format("the ladder of stage {} pays a stake-out card", stage));
    for (const Line& step : ladder) {
      for (const Reward& reward : {RewardsOf(step).at(0), RewardsOf(step, "pass_").at(0)}) {
        // A card belongs to events if it does not exist in the normal game. Other rewards are told
        // by their idx: 19201 / 1000 is 19 and counts as an event reward, 10201 / 1000 is 10 and
        // does not.
        const bool ofEvents = reward.type == kCard ? Card(reward.idx) && !ExistsIn(*Card(reward.idx), false)
                                                   : reward.idx / 1000 == 19 || reward.idx == 51001;
        Expect(!ofEvents, step, "a ladder pays into the normal game");
      }
    }

    const Lines rules = sheets_["EventRoomAuto"];
    Expect(!rules.empty() && rules[0].get()["level"] == 1, "EventRoomAuto", "the first row is for level 1");
    for (const Line& rule : rules) {
      Expect(GradeLevels(stage).contains(rule["level"]), rule, "the level is a grade level");
    }

    const int wheelCards = static_cast<int>(std::ranges::count_if(
        CardsBy(stage), [this](int idx) { return Card(idx) && (*Card(idx))["type"] == kRoulette; }));
    for (const Line& level : sheets_["RouletteUpgrade"]) {
      // With two roulette cards to be won the limit is 2; with five it is 3.
      Expect(level["card_count"] <= std::min(wheelCards, 3), level,
             "the roulette's cards can be won in the event");
    }
  }
  ExpectPositive("RouletteUpgrade", {"speed", "value", "cost", "spin_cost"});
  for (const std::string sheet : {"RandomGroup", "PackageGroup", "StageQuest", "StageClear", "WorldInfo"}) {
    for (const Line& line : sheets_[sheet]) {
      Expect(std::ranges::none_of(RewardsOf(line), isStakeOut), line, "only ladders pay stake-out cards");
    }
  }

  const Lines pass = sheets_["EventPass"];
  ExpectCounting(pass, "order");
  // The rows are read by index from here on, so a pass of another size ends the check. A check
  // placed below would be skipped with them.
  if (!Expect(pass.Count() == 2, "EventPass", "the pass has two rows")) return;
  Expect(RewardsOf(pass[0]).size() >= 3, pass[0], "the pass shows three gifts");
  const auto daily = RewardsOf(pass[1]);
  Expect(!daily.empty() && daily[0].type == kItem && daily[0].idx == 51001, pass[1],
         "the daily gift is jackpot tickets");
  for (const Line& row : pass) {
    for (const Reward& gift : RewardsOf(row)) {
      Expect(gift.type != kCard || (Card(gift.idx) && ExistsIn(*Card(gift.idx), true)), row,
             "the pass gives event cards");
    }
  }
}

}  // namespace cellworks::content
