#pragma once

#include "engine/core/Task.h"

namespace cellworks {

// Takes the player out of an event that has just ended, whatever they are doing: back to the normal game, and
// there through the ladder's unpaid rewards to the conversion that clears the event's data.
Task WindEventUp();

}  // namespace cellworks
