/*
 * Compares the shipped sprites of each physical room with those of the workers seated in it. For
 * every seat, WorkerLook picks a look, and each of that look's clips must have as many frames as
 * the room's own clip for the same state. Looks need to differ only within one room.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/Config.h"
#include "data/content/Content.h"
#include "engine/core/Text.h"
#include "world/rooms/PrisonSlot.h"

namespace cellworks {
namespace {

using content::Content;
using content::Line;

// How long a flip-book is: its frames run from _01 without a gap.
int Frames(const content::Names& sprites, std::string_view clip) {
  // With _01, _02 and _04 present this gives 2, and without _01 it gives 0.
  int frames = 0;
  while (sprites.contains(fmt::format("{}_{:02}", clip, frames + 1))) ++frames;
  return frames;
}

TEST(WorkerLook, EverySeatOfARoomHasItsOwnCatWhoseClipsKeepStepWithTheRoom) {
  const Content shipped = Content::Shipped();
  for (const Line& room : shipped["RoomInfo"].Where("type", static_cast<int>(Config::E_PHYSICAL_ROOM))) {
    const std::string& name = room.Text("room_name");
    std::set<int> looks;
    for (int seat = 0; seat < Config::MAX_SLOT_COUNT; ++seat) {
      const int look = PrisonSlot::WorkerLook(room["idx"], seat);
      looks.insert(look);
      for (const char* state : {"Idle_1", "Idle_2", "Close", "Run", "In", "Open_1", "Open_2", "Bridge_1"}) {
        const int frames = Frames(shipped.sprites, FormatText("Slot_{0}_Back_{1}", name, state));
        // Without this check, a clip missing from both room and worker would pass as equal, 0 to
        // 0.
        EXPECT_GT(frames, 0) << name << ' ' << state;
        EXPECT_EQ(Frames(shipped.sprites, FormatText("Slot_Worker_{0}_{1}", look, state)), frames)
            << "the worker at seat " << seat << " of " << name << " must play " << state << " in step";
      }
    }
    // The set drops duplicates, so two seats sharing a look make it too small.
    EXPECT_EQ(looks.size(), size_t{Config::MAX_SLOT_COUNT}) << name << "'s workers must all differ";
  }
}

}  // namespace
}  // namespace cellworks
