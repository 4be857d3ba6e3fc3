/*
 * Picks a room's decoration sprites once on creation, from the mode and the theme, and switches
 * its grade looks on and off on request.
 */
#include "world/rooms/RoomObject.h"

#include "app/GameRoot.h"
#include "data/Config.h"
#include "engine/core/Text.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Image.h"
#include "progress/stages/Worlds.h"

namespace cellworks {

CELLWORKS_COMPONENT(RoomObject);

void RoomObject::Bind(Fields& fields) {
  CELLWORKS_BIND_OPTIONAL(fields, managingImgs, managingImgsString, LevelObjs, WalkObject);
  // OnCreate reads both lists with one index, so they must be equally long.
  if (managingImgs.size() != managingImgsString.size()) fields.Fail("each decoration needs one name pattern");
}

void RoomObject::OnCreate() {
  const char* mode = GameRoot::isEventMode ? "Event" : "Normal";
  const int number =
      GameRoot::isEventMode ? GameRoot::EnteredEventTheme() : worlds::WorldOf(GameRoot::CurStageIdx());
  const std::string theme = FormatText("{0:D2}", number);
  for (size_t i = 0; i < managingImgs.size(); ++i) {
    const std::string& pattern = managingImgsString[i];
    if (pattern.empty()) continue;
    const Sprite* themed = Config::GetRoomDecorImg(FormatText(pattern, mode, theme));
    // World 3 asks for "Normal" and "03"; if there is no such sprite, "Normal" and "01" stand in.
    managingImgs[i]->sprite = themed ? themed : Config::GetRoomDecorImg(FormatText(pattern, "Normal", "01"));
  }
}

void RoomObject::ShowGrades(int count) const {
  for (int i = 0; i < std::ssize(LevelObjs); ++i) LevelObjs[i]->SetActive(i < count);
}

Ref<Node> RoomObject::GetLevelObj(int level) const {
  // Level 1 is entry 0; level 0 and levels past the list give null.
  return level >= 1 && level <= std::ssize(LevelObjs) ? LevelObjs[level - 1] : nullptr;
}

}  // namespace cellworks
