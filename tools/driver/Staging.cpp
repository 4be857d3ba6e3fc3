#include "driver/Staging.h"

#include "app/GameRoot.h"
#include "data/CardExtension.h"
#include "data/Tables.h"
#include "engine/core/Text.h"
#include "progress/quests/QuestRules.h"
#include "progress/quests/QuestSystem.h"
#include "state/RoomLevels.h"
#include "state/User.h"
#include "world/InGameBase.h"

namespace cellworks::staging {

void MarkTutorialsPlayed() {
  for (const auto key :
       Words("One Two Three Four Five Six Seven Eight Nine Ten Eleven Twelve Thirteen Fourteen")) {
    if (!User().Tutorial.Contains(key)) User().Tutorial.Add(std::string(key));
  }
}

void EnterStage(int stage) {
  GameRoot::Instance().QuestSystem.ClearQuest();
  User().StageIdx.Set(stage);
  User().StageData = InGameBase::InitData(stage);
  GameRoot::Instance().QuestSystem.ClearQuest();
  User().QuestData.Clear();
  User().QuestActiveOrders = {};
}

void RaiseCard(int card, int level) {
  const Ref<ManagerData> owned = User().GetManagerData(card);
  int reached = std::max(owned->ManagerLv, 1);
  while (reached < level && !Quv::CardExtension::IsTopLevel(card, reached)) ++reached;
  // Copies are never spent: a card holds all that its last step asked for.
  const int copies = reached > 1 ? Quv::CardExtension::GetUpgradeData(card, reached - 1).needCard : 0;
  if (owned->ManagerCount < copies) owned->ManagerCntProperty.Set(copies);
  owned->ManagerLvProperty.Set(reached);
}

void ReceiveQuest(QuestData& quest) {
  const Quv::StageQuestData* row = QuestSystem::RowOf(quest.QuestOrder);
  if (row && !RecountsWhatIsHeld(row->quest_type) && quest.QvProperty.Get() < row->quest_value) {
    quest.QvProperty.Set(row->quest_value);
  }
  quest.ReceviedProperty.Set(true);
}

void AutomateEverything(int roomLevel) {
  constexpr int kEventOnly = 1;
  std::vector<const Quv::CardData*> unseated;
  for (const Quv::CardData& card : Quv::Tables::GetTable<Quv::Card>().DataList()) {
    if (card.open_type == kEventOnly) continue;
    User().SetReward(Config::Card, card.idx, 1);
    RaiseCard(card.idx, Config::MAX_MANAGER_LEVEL);
    unseated.push_back(&card);
  }
  for (auto& [idx, room] : User().CurRooms()) {
    room.IsOpend = true;
    room.Level = roomLevel;
    room.SlotCount = RoomTypeOf(idx) == Config::E_PHYSICAL_ROOM ? Config::MAX_SLOT_COUNT : 1;
    room.Create();
    const int cardType = Quv::Tables::GetTable<Quv::RoomInfo>().GetData(idx).card_type;
    for (const Quv::CardData*& card : unseated) {
      if (!card || card->type != cardType || User().isRoomAuto(idx)) continue;
      User().EquipManager(idx, std::exchange(card, nullptr)->idx);
    }
  }
}

}  // namespace cellworks::staging
