#pragma once

namespace cellworks {

class Texture;

struct TexelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The part of a texture that is drawn: all but its margin.
struct Region {
  Texture* texture = nullptr;
  TexelRect rect;
};

}  // namespace cellworks
