#pragma once

#include "bake/Files.h"

namespace cellworks::bake {

// Fills `out` with the pages and the index of all art below `artFolder` (docs/art.md). Only the pages whose
// pictures changed since the run that `cache` remembers are drawn again. Throws on any mistake in a source.
void BakeAtlases(const fs::path& artFolder, const fs::path& out, const fs::path& cache);

}  // namespace cellworks::bake
