#pragma once

#include "bake/Files.h"

namespace cellworks::bake {

// Makes `out` hold one WAV file for each sound of the note lists in `source`. Throws on a bad list.
void BakeSounds(const fs::path& source, const fs::path& out);

}  // namespace cellworks::bake
