#pragma once

#include "engine/core/Task.h"

namespace cellworks {

// Tells the player that progress is not being saved, as soon as the message can be seen and stay.
Task WarnOfUnsavedProgress();

}  // namespace cellworks
