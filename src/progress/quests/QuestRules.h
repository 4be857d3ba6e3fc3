#pragma once

#include "engine/core/Object.h"

namespace cellworks {

class QuestData;
namespace Quv {
struct StageQuestData;
}

// Makes the quest's value follow the player state, by the rule of its type, until `tracking` is cleared. Some
// types recount the state, active or not; the others add up what happens while the quest is active.
void InstallQuestRule(const Subscriptions& tracking, QuestData& record, const Quv::StageQuestData& row);

// Whether quests of the type recount the player state, into a value of 32 bits that saturates.
bool RecountsWhatIsHeld(int questType);

}  // namespace cellworks
