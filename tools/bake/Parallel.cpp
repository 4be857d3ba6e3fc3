/*
 * Shares the indexes out through one atomic counter, so a thread takes the next index as soon as
 * its last job ends.
 */
#include "bake/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace cellworks::bake {

void ParallelFor(size_t count, const std::function<void(size_t)>& job) {
  std::atomic<size_t> next = 0;
  std::atomic_flag failed;
  std::exception_ptr failure;
  const auto work = [&] {
    try {
      for (size_t i = next++; i < count && !failed.test(); i = next++) job(i);
    } catch (...) {
      if (!failed.test_and_set()) failure = std::current_exception();
    }
  };
  {
    // The block's end joins the helpers before `failure` is read.
    std::vector<std::jthread> helpers;
    const size_t threads = std::min<size_t>(count, std::thread::hardware_concurrency());
    // Starts at 1 because the caller works too.
    for (size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace cellworks::bake
