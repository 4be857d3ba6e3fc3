#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace cellworks {

// Places the node's active children, which keep their own sizes, late in every frame.
class Layout : public Component {
 public:
  enum class Align { Start, Center, End };

  // Lays out now, for code that needs the positions before the frame ends.
  void Arrange();

  void Bind(Fields& fields) override;

 protected:
  struct Item {
    Node* node;
    // Whatever its scale, so that animating that does not move the neighbours.
    Vec2 size;
  };

  virtual void Place(const std::vector<Item>& items) = 0;
  // Sizes the node around `content` where it is to fit, and gives the room within the padding.
  Rect MakeRoom(Vec2 content, bool alongX);
  static void Put(const Item& item, Vec2 topLeft);
  static float Lead(Align align, float spare) { return spare * static_cast<float>(align) / 2; }

  Vec2 spacing_;
  // Along the direction of the flow, and across it. The start is the top or the left.
  Align justify_ = Align::Center;
  Align align_ = Align::Center;

 private:
  void OnLateUpdate() override { Arrange(); }

  Vec2 padding_;
  bool fit_ = false;
  // Of the children, where they are drawn smaller or larger than their rectangles.
  float itemScale_ = 1;
  std::vector<Item> items_;
};

// Left to right.
class Row : public Layout {
 protected:
  void Place(const std::vector<Item>& items) override;
};

// Top to bottom, starting at the top unless told otherwise.
class Column : public Layout {
 public:
  Column() { justify_ = Align::Start; }

 protected:
  void Place(const std::vector<Item>& items) override;
};

// Rows of equal cells, as large as the largest child. `align` places a last row that is not full.
class Grid : public Layout {
 public:
  Grid() { justify_ = align_ = Align::Start; }

  void Bind(Fields& fields) override;

 protected:
  void Place(const std::vector<Item>& items) override;

 private:
  int columns_ = 3;
};

}  // namespace cellworks
