#pragma once

#include <string>
#include <vector>

#include "app/services/QuvAnalyticsProp.h"
#include "data/Config.h"
#include "data/rows/EventRows.h"

// What the event's screens all need to know.
namespace cellworks::event {

// The rows of the open event and of the one that the player has entered; all zero without one.
const Quv::EventInfoData& Open();
const Quv::EventInfoData& Entered();
bool EnteredIsOpen();
// The player has event data, and the clock has reached the end of its event. Until then the data is kept,
// also while the clock reads a moment before the event began.
bool EnteredHasEnded();

std::vector<const Quv::EventQuestData*> LadderOf(const Quv::EventInfoData& info);
Config::RewardItem FreeReward(const Quv::EventQuestData& step);
Config::RewardItem PassReward(const Quv::EventQuestData& step);
// Either pass unlocks the ladder's second column.
bool HasPass();

const Quv::RouletteUpgradeData& RouletteLevel();
// Rises with every spin made at the level, dropping the remainder each time, until no amount could pay it.
BigInt SpinPrice(const Quv::RouletteUpgradeData& level, int spins);
BigInt SpinPrice();

// The normal hotdogs that event hotdogs become, at a rate in percent.
int ConvertedHotdogs(int count, int rate);

// "Starts in ..." during the notice, then "Ends in ...".
std::string CountDownText(int remainTime);
// Sends "season" and "order" before `args`.
void Report(std::string_view eventName, const AnalyticsArgs& args = {});

}  // namespace cellworks::event
