#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace cellworks {

// Tells the player that progress is not being saved, as soon as the message can be seen and stay. `told`
// runs when it closes.
Task WarnOfUnsavedProgress(Action told);

}  // namespace cellworks
