#pragma once

#include <cstdint>
#include <span>

#include "engine/render/Texture.h"

namespace cellworks {

// Writes texels as words of 0xAARRGGBB, the order of most windows' surfaces, several at a time: a general
// conversion goes a byte at a time.
void ToArgbWords(std::span<const Texel> texels, uint32_t* words);

}  // namespace cellworks
