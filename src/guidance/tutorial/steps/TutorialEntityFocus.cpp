/*
 * Frames one target of the tutorial and ends without waiting for the player. Play resolves the
 * target, activates it and then fits the optional mask around it. The lookup tries the room, then
 * the identifier, then the custom type, and a null result ends the step with nothing changed.
 */
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "events/roulette/Event_Roulette.h"
#include "guidance/tutorial/TutorialEntity.h"
#include "guidance/tutorial/TutorialMarker.h"
#include "guidance/tutorial/TutorialRegister.h"
#include "guidance/tutorial/steps/Targets.h"
#include "world/InGameBase.h"
#include "world/rooms/PrisonRoom.h"

namespace cellworks {

// Puts the scenario's frame on a room, a registered target or a custom one, whichever is set first. The frame
// stays until a later step that has it in its `activeList` ends.
class TutorialEntityFocus : public TutorialEntity {
 public:
  enum class CustomFocusType {
    None,
    CardEquipUISlot01,
    CardExchangeSlot01,
    Roulette,
    StackOutJailer,
    StackOutJailerTrans
  };
  BOOST_DESCRIBE_NESTED_ENUM(CustomFocusType, None, CardEquipUISlot01, CardExchangeSlot01, Roulette,
                             StackOutJailer, StackOutJailerTrans)

  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND_OPTIONAL(fields, roomIdx, ident, customFocusType, mask, paddingPosition, paddingSize);
  }

 protected:
  Task Play() override {
    const Ref<Node> target = FindTarget();
    if (!target) co_return;
    // A stake-out anchor gets the scene's width as padding on both axes, in place of the bound
    // value, so this has to come before Enclose.
    if (customFocusType == CustomFocusType::StackOutJailerTrans) paddingSize = {Scene::kWidth, Scene::kWidth};
    target->SetActive(true);
    if (mask) mask->Enclose(*target, paddingPosition, paddingSize);
  }

 private:
  Ref<Node> FindTarget() const {
    // Room 0 counts as unset here, so the lookup moves on to `ident`.
    if (roomIdx > 0) return tutorial::Room(roomIdx).GetNode();
    if (ident != TutorialIdent::None) {
      // The frame goes round the register's own node, not its `Target`; for the book identifier it
      // goes round the first button under that node.
      Node& carrier = tutorial::Register(ident)->GetNode();
      return ident == TutorialIdent::Book_1World_1Idx ? tutorial::FirstButton(carrier) : carrier;
    }
    switch (customFocusType) {
      case CustomFocusType::CardExchangeSlot01: return tutorial::FirstExchangeCard();
      case CustomFocusType::Roulette:
        return Need(InGameBase::Instance().GetRoulette(), "the roulette")->GetNode();
      case CustomFocusType::StackOutJailer: return tutorial::StakeOutFigure();
      case CustomFocusType::StackOutJailerTrans: {
        const auto anchors = tutorial::Room(tutorial::LastRoomIdx()).GetStakeOutJailerTrans();
        // The check for an empty list comes first because front() on an empty container is
        // undefined.
        return Need(anchors.empty() ? nullptr : anchors.front(), "a stake-out anchor");
      }
      default: return nullptr;
    }
  }

  int roomIdx = 0;
  TutorialIdent ident = TutorialIdent::None;
  CustomFocusType customFocusType = CustomFocusType::None;
  Ref<TutorialMarker> mask;
  Vec2 paddingPosition, paddingSize;
};
CELLWORKS_COMPONENT(TutorialEntityFocus);

}  // namespace cellworks
