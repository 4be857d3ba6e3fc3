#pragma once

#include "data/Config.h"
#include "engine/core/Object.h"

namespace cellworks {

class QuestData;
namespace Quv {
struct StageQuestData;
}

// Runs the quests of the stage in play, three at a time. The lists and slots live in the player state; this
// class only keeps them counting. Every operation works on the mode in play unless it says otherwise.
class QuestSystem {
 public:
  // The `quest_type` column of the StageQuest table.
  enum Type : int {
    RoomLevel = 1,
    TotalRoomLevels,
    Spend,
    Earn,
    OpenChests,
    SeatedCards,
    SeatedCardsInRoom,
    ExtraSlotsInRoom,
    ExtraSlots,
    CardLevelUps,
    CardsAtLevel,
    CardCopies,
    AutomateRoom,
    StaffedRooms,
    RouletteSpins,
  };

  // Starts tracking afresh. A first game and a first visit to an event get their lists here, and a slot that
  // names no quest of the list takes the next one that waits.
  void Create();
  // Ends all tracking; the lists and slots stay.
  void ClearQuest() { disposables.Clear(); }
  // These replace the normal and the event list with the quests of a stage, save it, and track it.
  void ClearStage(int NextStageIdx) { Rebuild(false, NextStageIdx); }
  void SetEventQuest(int StageIdx) { Rebuild(true, StageIdx); }

  // Moves the slot of a received quest on to the next one. Gives the slot, or -1 when the quest is in none.
  static int NextQuest(int questOrder);
  static bool IsActiveQuest(int order);
  // Adds to every active quest of the type.
  static void AddActiveQuestValue(int quest_type, int value, bool notiImmediately);
  // Books the toasts for the cards that the open box shows, then plays all that are booked.
  static void CheckQuestNoti(Config::QuestNotiType notiType);

  // Both are none for an order that the stage does not have.
  static Ref<QuestData> RecordOf(int order);
  static const Quv::StageQuestData* RowOf(int order);
  static int ReceivedCount();

 private:
  void Rebuild(bool isEvent, int stageIdx);
  static void FillEmptySlots();
  void Track();

  Subscriptions disposables;
};

}  // namespace cellworks
