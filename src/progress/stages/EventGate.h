#pragma once

namespace cellworks {

// Whether the normal game has come far enough for events: past their opening stage, or on it with enough
// rooms bought.
bool HasReachedEvents();

}  // namespace cellworks
