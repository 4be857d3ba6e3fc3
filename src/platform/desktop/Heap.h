#pragma once

namespace cellworks::platform {

// Lets the memory of a large block, such as a picture's pixels, go back to the system as soon as it is
// freed, so that pictures unpacked while the map scrolls leave no gaps in the heap. Call it first thing.
void KeepHeapSmall();
// Gives the free pages amid the heap back to the system, where smaller pictures dropped while the map
// scrolls leave them. It walks the whole heap: call it about once a second.
void GiveFreePagesBack();

}  // namespace cellworks::platform
