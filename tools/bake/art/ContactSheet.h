#pragma once

#include <string>

#include "bake/Files.h"

namespace cellworks::bake {

struct SheetOptions {
  std::string only;
  double zoom = 1;
};

// Draws the sprites of one source side by side, each in its box and under its name, for an artist to look at.
void WriteContactSheet(const fs::path& artFolder, const fs::path& source, const fs::path& png,
                       const SheetOptions& options);

}  // namespace cellworks::bake
