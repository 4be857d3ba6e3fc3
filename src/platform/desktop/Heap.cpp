#include "platform/desktop/Heap.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace cellworks::platform {

void KeepHeapSmall() {
#ifdef __GLIBC__
  // A fixed limit: by default glibc raises it to the largest block freed, and then keeps such blocks.
  constexpr int kOwnMappingFrom = 64 * 1024;
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
}

void GiveFreePagesBack() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace cellworks::platform
