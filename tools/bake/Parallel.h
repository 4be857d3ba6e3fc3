#pragma once

#include <cstddef>
#include <functional>

namespace cellworks::bake {

// Runs `job(0)` to `job(count - 1)` on all cores. The first exception stops the rest and is thrown again
// here.
void ParallelFor(size_t count, const std::function<void(size_t)>& job);

}  // namespace cellworks::bake
