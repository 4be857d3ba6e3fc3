#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace cellworks {

class Image;

// A room's artwork: its five grade looks, and decorations that follow the world or the event's theme.
class RoomObject : public Component {
 public:
  // The end room's figure that carries the money out; none in other rooms.
  Ref<Node> WalkObject;

  // The looks add up: this shows the first `count`.
  void ShowGrades(int count) const;
  // Grades count from 1; none beyond the last.
  Ref<Node> GetLevelObj(int level) const;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  std::vector<Ref<Image>> managingImgs;
  // For each image a sprite name, with {0} for the mode's word and {1} for the theme.
  std::vector<std::string> managingImgsString;
  std::vector<Ref<Node>> LevelObjs;
};

}  // namespace cellworks
