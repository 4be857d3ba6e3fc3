#pragma once

#include <string>
#include <vector>

#include "damage/Damages.h"
#include "engine/core/DateTime.h"

namespace cellworks {

// Damages that a file's own rules would let through but that no play writes: values that the game's tables
// cannot give, though each lies within the wide range of its column, a column dropped that every file has,
// and a trigger or a view. Beside them, names that a list of what was shown or done does not know, which
// are harmless. One list for each kind, in a fixed order.
//
// Derived from the rows of the undamaged save and the game's tables, so it is made while the game that wrote
// that save runs; `now` is the moment of its clock.
std::vector<std::vector<Damage>> BeyondTheTables(const std::string& save, DateTime now);

}  // namespace cellworks
