#include "LargeBuffers.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace cellworks::server::large_buffers {
namespace {

// Below this a buffer comes from the allocator's own pools anyway.
constexpr size_t kLeastKept = 1 << 20;
// As many as the large replies built at once, about as much as the room kept for small requests.
constexpr size_t kMostKept = 8;

std::mutex gMutex;
std::vector<std::string> gKept;

}  // namespace

std::string Take(size_t size) {
  std::string buffer;
  if (size >= kLeastKept) {
    const std::scoped_lock lock(gMutex);
    // The smallest that is large enough.
    auto best = gKept.end();
    for (auto it = gKept.begin(); it != gKept.end(); ++it) {
      if (it->capacity() >= size && (best == gKept.end() || it->capacity() < best->capacity())) best = it;
    }
    if (best != gKept.end()) {
      buffer = std::move(*best);
      gKept.erase(best);
    }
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
  }
  // What is left is freed outside the lock.
}

}  // namespace cellworks::server::large_buffers
