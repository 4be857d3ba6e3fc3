#pragma once

#include <array>
#include <string>

namespace cellworks::bake {

// One picture to bake: a sprite, or one frame of a flip-book.
struct Sprite {
  std::string name;
  std::string atlas;
  std::string page;
  std::string source;  // "file:line", for messages
  double width = 0;
  double height = 0;
  std::array<double, 4> slice{};  // left, top, right, bottom
  double scale = 0;
  bool trim = true;
  std::string svg;  // a complete, plain document
};

}  // namespace cellworks::bake
