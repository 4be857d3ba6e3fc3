#include "LargeBuffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

namespace cellworks::server::large_buffers {
namespace {

// Below this a buffer comes from the allocator's own pools anyway.
constexpr size_t kLeastKept = 1 << 20;
// As many as the large replies built at once, about as much as the room kept for small requests.
constexpr size_t kMostKept = 8;
// Beyond those, buffers kept mapped with their pages given back, which the process then no longer holds:
// giving pages back takes the lock of the process's memory only to read, where unmapping takes it to write.
// About as many as the bound lets large replies hold at once.
constexpr size_t kMostEmptied = 128;

std::mutex gMutex;
std::vector<std::string> gKept;
std::vector<std::string> gEmptied;

// The smallest in `kept` that holds `size`, moved out; or nothing.
bool TakeFrom(std::vector<std::string>& kept, size_t size, std::string& buffer) {
  auto best = kept.end();
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->capacity() >= size && (best == kept.end() || it->capacity() < best->capacity())) best = it;
  }
  if (best == kept.end()) return false;
  buffer = std::move(*best);
  kept.erase(best);
  return true;
}

void GiveBackPages(std::string& buffer) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = (reinterpret_cast<uintptr_t>(buffer.data()) + page) & ~(page - 1);
  const auto end = (reinterpret_cast<uintptr_t>(buffer.data()) + buffer.capacity()) & ~(page - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

}  // namespace

void Prepare(size_t size) {
  const std::scoped_lock lock(gMutex);
  try {
    while (gEmptied.size() < kMostEmptied) {
      std::string buffer;
      buffer.reserve(size);
      gEmptied.push_back(std::move(buffer));
    }
  } catch (const std::bad_alloc&) {
    // Where the system grants no more, the rest are mapped when needed.
  }
}

std::string Take(size_t size) {
  std::string buffer;
  if (size >= kLeastKept) {
    const std::scoped_lock lock(gMutex);
    if (!TakeFrom(gKept, size, buffer)) TakeFrom(gEmptied, size, buffer);
  }
  buffer.clear();
  buffer.reserve(size);
  return buffer;
}

void Give(std::string buffer) {
  if (buffer.capacity() < kLeastKept) return;
  {
    const std::scoped_lock lock(gMutex);
    if (gKept.size() < kMostKept) {
      gKept.push_back(std::move(buffer));
      return;
    }
    // The smallest gives way to a larger one, which more replies fit in.
    const auto smallest = std::ranges::min_element(gKept, {}, &std::string::capacity);
    if (smallest->capacity() < buffer.capacity()) std::swap(*smallest, buffer);
    if (gEmptied.size() >= kMostEmptied) return;
  }
  // What is left is emptied, or freed, outside the lock.
  GiveBackPages(buffer);
  const std::scoped_lock lock(gMutex);
  if (gEmptied.size() < kMostEmptied) gEmptied.push_back(std::move(buffer));
}

}  // namespace cellworks::server::large_buffers
