#pragma once

#include <cstddef>
#include <string>

namespace cellworks::server {

// Buffers of large replies, a few of them kept once sent for the next ones, and more kept mapped with their
// pages given back. A buffer of megabytes is mapped on its own, faulted in page by page and unmapped when
// freed; mapping and unmapping take the lock of the process's memory, which every thread that grows its heap
// or maps, and many page faults, then wait for, and more so when a busy machine takes its holder off its
// core. Any thread may call these.
namespace large_buffers {

// Maps at once, untouched, the buffers to be kept with their pages given back, each with room for `size`, so
// that a crowd of large replies maps none while the others work. They hold no memory until written.
void Prepare(size_t size);
// An empty string with room for `size`: a kept buffer when one is large enough.
std::string Take(size_t size);
// Keeps a large buffer while few are kept, gives back the pages of the others and keeps them mapped, and
// frees those beyond.
void Give(std::string buffer);

}  // namespace large_buffers

}  // namespace cellworks::server
