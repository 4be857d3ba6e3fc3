#pragma once

// Edits of the loaded player state, for preparing a save that a test or a measurement then starts from.
namespace cellworks {
class QuestData;
}

namespace cellworks::staging {

void MarkTutorialsPlayed();
// Puts the player at the beginning of a stage.
void EnterStage(int stage);
// Raises a card that the player has to `level`, or to its top if that comes first, with the copies that the
// level took, as play would.
void RaiseCard(int card, int level);
// Marks a quest of the mode in play received, with at least the value that its claim took when it adds up
// what is done, as play would.
void ReceiveQuest(QuestData& quest);
// Grants every card at its top level, and opens, staffs and levels every room, with all its slots.
void AutomateEverything(int roomLevel);

}  // namespace cellworks::staging
