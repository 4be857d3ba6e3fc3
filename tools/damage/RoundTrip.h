#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/save/TableReach.h"

namespace cellworks {

// What reading a save and saving it all back changes, cell by cell: "Table.column of row N: read, written".
// None when the file does not read. Left out: the unknown badge and lesson names that the read skips, a
// moment that the read brought nearer, and the zero value of an amount that older files lack.
std::optional<std::vector<std::string>> RoundTripChanges(const std::string& file, const TableReach& reach);

}  // namespace cellworks
