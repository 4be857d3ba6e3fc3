#pragma once

namespace cellworks::platform {

// Lets the memory of a large block, such as a picture's pixels, go back to the system as soon as it is
// freed, so that pictures unpacked while the map scrolls leave no gaps in the heap. Call it first thing.
void KeepHeapSmall();

}  // namespace cellworks::platform
