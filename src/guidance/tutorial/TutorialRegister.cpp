/*
 * On creation, enters itself in TutorialSystem under its index, with its own node as the target
 * unless another was bound; AddData repeats this for a new pair.
 */
#include "guidance/tutorial/TutorialRegister.h"

#include "engine/templates/Fields.h"
#include "guidance/tutorial/TutorialSystem.h"

namespace cellworks {

CELLWORKS_COMPONENT(TutorialRegister);

void TutorialRegister::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, index);
  if (fields.Has("Target")) CELLWORKS_BIND(fields, Target);
}

void TutorialRegister::OnCreate() {
  AddData(index, Target ? Target : GetNode());
}

void TutorialRegister::AddData(TutorialIdent ident, Ref<Node> target) {
  index = ident;
  Target = std::move(target);
  // Without a tutorial system, only the fields are set.
  if (TutorialSystem::Exists()) TutorialSystem::Instance().AddRegister(index, this);
}

}  // namespace cellworks
