#pragma once

#include "guidance/tutorial/TutorialEntity.h"
#include "guidance/tutorial/TutorialIdent.h"

namespace cellworks {

class TutorialMarker;

// Points at a control and waits for a tap on it. The scenario's blocker takes the press, so the step passes
// the tap on itself.
class TutorialEntityClickWait : public TutorialEntity {
 public:
  // The targets that have no identifier.
  enum class CustomBtnType {
    Slot,
    OpenBtn,
    Jailer,
    UIEquipCard,
    UIEquipBtn,
    UIEquipedCard,
    UIEquipedCardInfo,
    UICardExchangeCard,
    StakeOutJailer,
    BookObject,
    UpgradeBtn,
  };
  BOOST_DESCRIBE_NESTED_ENUM(CustomBtnType, Slot, OpenBtn, Jailer, UIEquipCard, UIEquipBtn, UIEquipedCard,
                             UIEquipedCardInfo, UICardExchangeCard, StakeOutJailer, BookObject, UpgradeBtn)

  // The position from 1 of the longest key that a scenario's name holds; 0 without one.
  static int ScenarioNumber(std::string_view name);

  // Completes the step as a tap would.
  void Click();

  void Bind(Fields& fields) override;

 protected:
  Task Play() override;
  void OnDone() override { SetGateEnabled(true); }

 private:
  Node& FindTarget() const;
  Node& FindCustomTarget() const;
  // A control that opens at a later stage would hide itself again as soon as it is shown.
  void SetGateEnabled(bool enabled) const;
  bool InReach() const;
  void ForwardTap() const;

  // `id_2` stands in when `id` has no register.
  TutorialIdent id = TutorialIdent::None;
  TutorialIdent id_2 = TutorialIdent::None;
  CustomBtnType btnType = CustomBtnType::Slot;
  int roomIdx = 0;
  Ref<TutorialMarker> clickobj, maskTrans;
  bool mask = false;
  Vec2 paddingClickObj, paddingPosition, paddingSize;
  // The number in the funnel event.
  int tutoStep = 0;
  Ref<Node> target;
};

}  // namespace cellworks
