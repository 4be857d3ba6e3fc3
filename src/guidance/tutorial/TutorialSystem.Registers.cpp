/*
 * Keeps the latest register of each identifier; a null one is ignored, and looking up an unknown
 * identifier gives null.
 */
#include "guidance/tutorial/TutorialSystem.h"
#include "guidance/tutorial/TutorialRegister.h"

namespace cellworks {

void TutorialSystem::AddRegister(TutorialIdent index, const Ref<TutorialRegister>& target) {
  if (target) registerDic[index] = target;
}

Ref<TutorialRegister> TutorialSystem::GetRegister(TutorialIdent index) const {
  const auto found = registerDic.find(index);
  return found == registerDic.end() ? nullptr : found->second;
}

}  // namespace cellworks
