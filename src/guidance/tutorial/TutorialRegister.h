#pragma once

#include "engine/scene/Node.h"
#include "guidance/tutorial/TutorialIdent.h"

namespace cellworks {

// Makes a node known to the tutorials, from its first activation on:
// `<With type="TutorialRegister" index="ShopBtn"/>`. `Target` names another node than its own.
class TutorialRegister : public Component {
 public:
  TutorialIdent index = TutorialIdent::None;
  Ref<Node> Target;

  // Registers a target that is only known at run time.
  void AddData(TutorialIdent ident, Ref<Node> target);

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
};

}  // namespace cellworks
