#pragma once

#include <SDL_rwops.h>

namespace cellworks {

// A font file, read through a few of its blocks kept in memory: reading a glyph seeks all over the file, and
// the blocks turn most of those seeks into copies. Null when the file cannot be opened. Closing the stream
// closes the file.
SDL_RWops* OpenFontFile(const char* path);

}  // namespace cellworks
