#pragma once

#include <cstddef>
#include <string>

namespace cellworks::server {

// Buffers of large replies, a few of them kept once sent for the next ones. A buffer of megabytes is mapped
// on its own, faulted in page by page and given back when freed; mapping and giving back take the lock of
// the process's memory, which every page fault of every thread then waits for, and more so when a busy
// machine takes its holder off its core. Any thread may call these.
namespace large_buffers {

// An empty string with room for `size`: a kept buffer when one is large enough.
std::string Take(size_t size);
// Keeps a large buffer while few are kept, and frees the others.
void Give(std::string buffer);

}  // namespace large_buffers

}  // namespace cellworks::server
