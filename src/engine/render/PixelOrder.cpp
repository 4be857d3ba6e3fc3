/*
 * Packs texels into 32-bit words with alpha in the top byte and blue in the lowest, four at a time
 * where SSE2 and a little-endian processor allow and singly elsewhere.
 */
#include "engine/render/PixelOrder.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cellworks {
void ToArgbWords(std::span<const Texel> texels, uint32_t* words) {
  static_assert(sizeof(Texel) == 4);
  const auto one = [&](size_t i) {
    const Texel& texel = texels[i];
    // Shifts put the channels in place whatever the processor's byte order: r 0x11, g 0x22, b
    // 0x33, a 0xff gives 0xff112233.
    words[i] = uint32_t{texel.a} << 24 | uint32_t{texel.r} << 16 | uint32_t{texel.g} << 8 | texel.b;
  };
  size_t i = 0;
#if defined(__SSE2__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // A texel read as a little-endian word is 0xAABBGGRR: red and blue change places.
  const __m128i kept = _mm_set1_epi32(static_cast<int>(0xff00ff00)), low = _mm_set1_epi32(0xff);
  for (; i + 4 <= texels.size(); i += 4) {
    const __m128i word = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&texels[i]));
    const __m128i swapped =
        _mm_or_si128(_mm_and_si128(word, kept), _mm_or_si128(_mm_and_si128(_mm_srli_epi32(word, 16), low),
                                                             _mm_slli_epi32(_mm_and_si128(word, low), 16)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words + i), swapped);
  }
#endif
  // Picks up where the vector loop stopped: of 10 texels it takes the last two, or all ten without
  // SSE2.
  for (; i < texels.size(); ++i) one(i);
}

}  // namespace cellworks
