#pragma once

#include <SDL_rwops.h>

namespace cellworks {

// A font file, read through a window of its bytes: reading a glyph seeks all over the file, and a window
// turns most of those seeks into copies in memory. Null when the file cannot be opened. Closing the stream
// closes the file.
SDL_RWops* OpenFontFile(const char* path);

}  // namespace cellworks
