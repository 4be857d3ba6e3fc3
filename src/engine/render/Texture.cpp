#include "engine/render/Texture.h"

#include <zstd.h>

#include <algorithm>
#include <bit>
#include <fstream>

#include "engine/core/Log.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace cellworks {
namespace {

// Sets bit x of `opaque` where texel x is fully opaque, and of `clear` where it is fully clear, 64 texels to
// a word; the bits past `width` stay unset.
void MarkAlphas(const Texel* row, int width, uint64_t* opaque, uint64_t* clear) {
  std::fill_n(opaque, (width + 63) / 64, 0);
  std::fill_n(clear, (width + 63) / 64, 0);
  int x = 0;
#ifdef __SSE2__
  for (; x + 16 <= width; x += 16) {
    const auto* texels = reinterpret_cast<const __m128i*>(row + x);
    const auto alphas = [texels](int i) { return _mm_srli_epi32(_mm_loadu_si128(texels + i), 24); };
    const __m128i bytes =
        _mm_packus_epi16(_mm_packs_epi32(alphas(0), alphas(1)), _mm_packs_epi32(alphas(2), alphas(3)));
    const auto bits = [bytes](__m128i alpha) {
      return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, alpha))));
    };
    opaque[x / 64] |= bits(_mm_set1_epi8(-1)) << (x % 64);
    clear[x / 64] |= bits(_mm_setzero_si128()) << (x % 64);
  }
#endif
  for (; x < width; ++x) {
    opaque[x / 64] |= uint64_t{row[x].a == 255} << (x % 64);
    clear[x / 64] |= uint64_t{row[x].a == 0} << (x % 64);
  }
}

// The first column at or after `x` whose bit is `set`, or `width`.
int NextBit(const uint64_t* bits, int width, int x, bool set) {
  const int words = (width + 63) / 64;
  int word = x / 64;
  if (word >= words) return width;
  uint64_t left = (set ? bits[word] : ~bits[word]) & (~uint64_t{0} << (x % 64));
  while (left == 0) {
    if (++word == words) return width;
    left = set ? bits[word] : ~bits[word];
  }
  return std::min(word * 64 + std::countr_zero(left), width);
}

// First and last column of the first of the longest runs of set bits; {0, -1} where none is set.
std::pair<int, int> LongestRun(const uint64_t* bits, int width) {
  std::pair<int, int> longest{0, -1};
  for (int x = NextBit(bits, width, 0, true); x < width; x = NextBit(bits, width, x, true)) {
    // A run longer than the longest so far that starts from here up to `beyond` holds the column `beyond`.
    const int beyond = x + longest.second - longest.first + 1;
    if (beyond >= width) break;
    if ((bits[beyond / 64] >> (beyond % 64) & 1) == 0) {
      x = beyond + 1;
      continue;
    }
    const int first = x;
    x = NextBit(bits, width, x, false);
    if (x - 1 - first > longest.second - longest.first) longest = {first, x - 1};
  }
  return longest;
}

}  // namespace

Bitmap Bitmap::Crop(TexelRect part) const {
  Bitmap cropped(part.width, part.height);
  for (int y = 0; y < part.height; ++y) std::copy_n(&At(part.x, part.y + y), part.width, &cropped.At(0, y));
  return cropped;
}

Bitmap Bitmap::WithMargin() const {
  Bitmap larger(width + 2, height + 2);
  for (int y = 0; y < larger.height; ++y) {
    for (int x = 0; x < larger.width; ++x) {
      larger.At(x, y) = At(std::clamp(x - 1, 0, width - 1), std::clamp(y - 1, 0, height - 1));
    }
  }
  return larger;
}

const Bitmap& Texture::Pixels() {
  if (!bitmap_.texels.empty()) return bitmap_;
  std::vector<char> packed(baked_.count);
  std::ifstream& file = page.reader;
  if (!file.is_open()) {
    // Each read is of one texture's bytes at once: a buffer would only hold memory for every page.
    file.rdbuf()->pubsetbuf(nullptr, 0);
    file.open(page.file, std::ios::binary);
  }
  file.clear();
  file.seekg(baked_.offset).read(packed.data(), baked_.count);

  Bitmap pixels(place.width, place.height);
  const size_t size = pixels.texels.size() * sizeof(Texel);
  if (!file || ZSTD_decompress(pixels.texels.data(), size, packed.data(), packed.size()) != size) {
    throw FatalError(fmt::format("Cannot read the pictures in {}", page.file));
  }
  bitmap_ = std::move(pixels);
  if (opaqueRuns_.empty()) FindRuns();
  return bitmap_;
}

bool Texture::IsAll(const Runs& runs, TexelRect part) {
  if (runs.empty()) Pixels();
  const int left = std::max(part.x, 0), right = std::min(part.x + part.width, place.width) - 1;
  const int top = std::max(part.y, 0), bottom = std::min(part.y + part.height, place.height);
  if (left > right || top >= bottom) return false;
  for (int y = top; y < bottom; ++y) {
    if (runs[y].first > left || runs[y].second < right) return false;
  }
  return true;
}

void Texture::FindRuns() {
  const int words = (bitmap_.width + 63) / 64;
  std::vector<uint64_t> opaque(words), clear(words);
  opaqueRuns_.resize(bitmap_.height);
  clearRuns_.resize(bitmap_.height);
  for (int y = 0; y < bitmap_.height; ++y) {
    MarkAlphas(&bitmap_.At(0, y), bitmap_.width, opaque.data(), clear.data());
    opaqueRuns_[y] = LongestRun(opaque.data(), bitmap_.width);
    clearRuns_[y] = LongestRun(clear.data(), bitmap_.width);
  }
}

void Texture::DropPixels() {
  if (!page.file.empty() && !bitmap_.texels.empty()) bitmap_ = {};
}

void Texture::Unload() {
  if (page.file.empty()) return;
  bitmap_ = {};
  opaqueRuns_ = {};
  clearRuns_ = {};
}

}  // namespace cellworks
