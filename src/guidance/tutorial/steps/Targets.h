#pragma once

#include "engine/scene/Node.h"
#include "guidance/tutorial/TutorialIdent.h"

namespace cellworks {

class PrisonRoom;
class PrisonerObj;
class TutorialRegister;

// What the steps look for. Whatever is missing skips the step that asked.
namespace tutorial {

// None, without skipping, when the register is absent.
Ref<TutorialRegister> FindRegister(TutorialIdent id);
Ref<TutorialRegister> Register(TutorialIdent id);
// The first active button on or below `node`.
Node& FirstButton(Node& node);

PrisonRoom& Room(int roomIdx);
// The rooms at the two ends of the stage being played.
int FirstRoomIdx();
int LastRoomIdx();
PrisonerObj& FirstItem();
// The figure on the first stake-out seat whose card is owned.
Node& StakeOutFigure();
Node& FirstExchangeCard();

}  // namespace tutorial
}  // namespace cellworks
