#pragma once

#include "app/GameRoot.h"
#include "state/UserDataSystem.h"

namespace cellworks {

// The player's state in the running game.
inline UserDataSystem& User() {
  return GameRoot::Instance().UserData;
}

}  // namespace cellworks
