/*
 * Wraps a file in an SDL stream whose reads are served from a small cache of blocks. Seek only
 * moves a position kept in BlockFile; Read then copies from the blocks that BlockAt finds or
 * loads. The stream owns the BlockFile through its hidden data, and Close releases both along with
 * the file.
 */
#include "engine/text/FontFile.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace cellworks {
namespace {

// Blocks of the file, the least recently used replaced: a glyph reads from several places at once.
constexpr int kBlocks = 8;
constexpr Sint64 kBlockSize = 4096;

struct Block {
  // No block starts at -1, so an unread block never matches, and its `used` of 0 makes it the
  // first to be replaced.
  Sint64 start = -1;
  size_t held = 0;
  uint64_t used = 0;
  char bytes[kBlockSize];
};

struct BlockFile {
  SDL_RWops* file = nullptr;
  Sint64 size = 0;
  Sint64 at = 0;
  uint64_t reads = 0;
  Block blocks[kBlocks];
};

// The block that holds the byte at `at`, read when none does; null past the end or on an error.
const Block* BlockAt(BlockFile& file, Sint64 at) {
  // Byte 10000 lies in the block that starts at 8192.
  const Sint64 start = at / kBlockSize * kBlockSize;
  Block* block = std::ranges::min_element(file.blocks, {}, &Block::used);
  for (Block& each : file.blocks) {
    if (each.start == start) block = &each;
  }
  if (block->start != start) {
    block->start = start;
    block->held = SDL_RWseek(file.file, start, RW_SEEK_SET) < 0
                      ? 0
                      : SDL_RWread(file.file, block->bytes, 1, kBlockSize);
  }
  block->used = ++file.reads;
  // The last block may be short: in a file of 5000 bytes the block at 4096 holds 904, so byte 5000
  // gives null.
  return at - start < static_cast<Sint64>(block->held) ? block : nullptr;
}

BlockFile& Of(SDL_RWops* stream) {
  return *static_cast<BlockFile*>(stream->hidden.unknown.data1);
}

Sint64 SDLCALL Size(SDL_RWops* stream) {
  return Of(stream).size;
}

Sint64 SDLCALL Seek(SDL_RWops* stream, Sint64 offset, int whence) {
  BlockFile& file = Of(stream);
  const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? file.at : file.size;
  if (from + offset < 0) return SDL_SetError("Seek before the start of a font file");
  return file.at = from + offset;
}

size_t SDLCALL Read(SDL_RWops* stream, void* into, size_t size, size_t count) {
  BlockFile& file = Of(stream);
  const size_t wanted = size * count;
  size_t done = 0;
  while (done < wanted) {
    // 100 bytes wanted at 4090 come as 6 from the first block and 94 from the next.
    const Block* block = BlockAt(file, file.at);
    if (!block) break;
    const auto offset = static_cast<size_t>(file.at - block->start);
    const size_t part = std::min(wanted - done, block->held - offset);
    std::memcpy(static_cast<char*>(into) + done, block->bytes + offset, part);
    done += part;
    file.at += static_cast<Sint64>(part);
  }
  // SDL counts whole items, so a partly read one is left out, though the position has moved past
  // its bytes.
  return size == 0 ? 0 : done / size;
}

size_t SDLCALL Write(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("A font file is read only");
  return 0;
}

int SDLCALL Close(SDL_RWops* stream) {
  // Taken before the stream is freed, as the pointer is stored in it.
  const std::unique_ptr<BlockFile> file(&Of(stream));
  SDL_FreeRW(stream);
  return SDL_RWclose(file->file);
}

}  // namespace

SDL_RWops* OpenFontFile(const char* path) {
  SDL_RWops* const file = SDL_RWFromFile(path, "rb");
  if (!file) return nullptr;
  SDL_RWops* const stream = SDL_AllocRW();
  if (!stream) {
    SDL_RWclose(file);
    return nullptr;
  }
  auto* blocks = new BlockFile{.file = file, .size = SDL_RWsize(file)};
  *stream = {
      .size = Size, .seek = Seek, .read = Read, .write = Write, .close = Close, .type = SDL_RWOPS_UNKNOWN};
  // Must follow the assignment above, which resets the hidden data as well.
  stream->hidden.unknown.data1 = blocks;
  return stream;
}

}  // namespace cellworks
