/*
 * Finds what the steps point at. Each lookup but FindRegister turns an absence into MissingObject,
 * which TutorialEntity catches to skip the step, so callers can use the results without a null
 * check.
 */
#include "guidance/tutorial/steps/Targets.h"

#include <boost/describe/enum_to_string.hpp>

#include "app/GameRoot.h"
#include "app/ui/UISystem.h"
#include "cards/ItemCard.h"
#include "cards/exchange/PopupCardExchange.h"
#include "data/StageInfoExtension.h"
#include "data/rows/StageRows.h"
#include "engine/widgets/Button.h"
#include "guidance/tutorial/TutorialEntity.h"
#include "guidance/tutorial/TutorialRegister.h"
#include "guidance/tutorial/TutorialSystem.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"
#include "world/rooms/PrisonerObj.h"
#include "world/yard/StakeOutSystem.h"

namespace cellworks::tutorial {
namespace {

// The check comes before the callers' front() and back(), which are undefined on an empty vector.
std::vector<const Quv::StageInfoData*> StageRooms() {
  auto rooms = Quv::StageInfoExtension::GetRooms(GameRoot::CurStageIdx());
  if (rooms.empty()) throw MissingObject("missing the stage's rooms");
  return rooms;
}

}  // namespace

Ref<TutorialRegister> FindRegister(TutorialIdent id) {
  return TutorialSystem::Instance().GetRegister(id);
}

Ref<TutorialRegister> Register(TutorialIdent id) {
  const Ref<TutorialRegister> found = FindRegister(id);
  if (!found)
    throw MissingObject(std::string("missing the target ") + boost::describe::enum_to_string(id, "?"));
  return found;
}

Node& FirstButton(Node& node) {
  // Hidden buttons are passed over, including those under an inactive parent.
  for (const Ref<Button>& button : node.GetAllInChildren<Button>()) {
    if (button->GetNode().IsActiveInHierarchy()) return button->GetNode();
  }
  throw MissingObject("missing the target's button");
}

PrisonRoom& Room(int roomIdx) {
  return *Need(InGameBase::Instance().GetPrisonRoomByIdx(roomIdx), "the room");
}

int FirstRoomIdx() {
  // Gives the row's object_idx, not its position: rows with 3, 4 and 5 give 3 here and 5 in
  // LastRoomIdx.
  return StageRooms().front()->object_idx;
}

int LastRoomIdx() {
  return StageRooms().back()->object_idx;
}

PrisonerObj& FirstItem() {
  const auto& items = InGameBase::Instance().prisonerList;
  // An empty list and a null first entry end alike, in MissingObject.
  return *Need(items.empty() ? nullptr : items.front(), "the first item");
}

Node& StakeOutFigure() {
  // The figure is taken by position, so it has to stay the first child.
  return *Need(GameRoot::Instance().StakeOutSystem.GetOwnManager(), "a stake-out seat")->Child(0);
}

Node& FirstExchangeCard() {
  const auto popup = Need(Screens().GetUI<PopupCardExchange>(), "the exchange");
  return Need(popup->GetInventoryCardFirst(), "a spare card")->GetNode();
}

}  // namespace cellworks::tutorial
