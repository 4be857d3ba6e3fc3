/*
 * Lines up a node's active children as a row, a column or a grid. Arrange gathers the children
 * with their scaled sizes and hands them to the subclass's Place. That measures the content, asks
 * MakeRoom for the space inside the padding and calls Put for each child. MakeRoom may resize the
 * node, so it has to run before any position is taken from the room.
 */
#include "engine/widgets/Layout.h"

#include <algorithm>

#include "engine/templates/Fields.h"

namespace cellworks {

BOOST_DESCRIBE_ENUM(Layout::Align, Start, Center, End)

CELLWORKS_COMPONENT(Row);
CELLWORKS_COMPONENT(Column);
CELLWORKS_COMPONENT(Grid);

namespace {

// The length of `count` things of `total` length with gaps between them.
float Spaced(float total, size_t count, float gap) {
  // Three things of 300 in total with gaps of 10 take 320. The count is unsigned, so without the
  // case for zero, count - 1 would wrap round to a huge number.
  return count == 0 ? 0 : total + gap * static_cast<float>(count - 1);
}

}  // namespace

void Layout::Bind(Fields& fields) {
  CELLWORKS_BIND(fields, spacing_, padding_, justify_, align_, fit_, itemScale_);
}

void Layout::Arrange() {
  items_.clear();
  for (const auto& child : GetNode().Children()) {
    if (!child->IsActive() || child->ignoresLayout) continue;
    // A nested layout that fits its content resizes its own node, so it goes first and the size
    // read below is already the new one.
    if (const auto inner = child->Get<Layout>(); inner && inner->fit_) inner->Arrange();
    items_.push_back({child.get(), child->Size() * itemScale_});
  }
  Place(items_);
}

Rect Layout::MakeRoom(Vec2 content, bool alongX) {
  Node& node = GetNode();
  const Vec2 outer = content + padding_ * 2;
  // Resizes along one axis only, and before the rectangle is read, so that the room returned
  // matches the new size.
  if (fit_) node.SetSize(alongX ? Vec2{outer.x, node.Size().y} : Vec2{node.Size().x, outer.y});
  const Rect rect = node.LocalRect();
  return {rect.min + padding_, rect.max - padding_};
}

void Layout::Put(const Item& item, Vec2 topLeft) {
  // The y axis points up. A 100 by 40 item with its pivot at (0.5, 0.5), put at (0, 0), gets the
  // position (50, -20).
  const Vec2 bottomLeft{topLeft.x, topLeft.y - item.size.y};
  item.node->SetLocalPosition(bottomLeft + item.size * item.node->pivot);
}

void Row::Place(const std::vector<Item>& items) {
  float width = 0;
  for (const Item& item : items) width += item.size.x;
  width = Spaced(width, items.size(), spacing_.x);
  const Rect room = MakeRoom({width, 0}, true);
  float x = room.min.x + Lead(justify_, room.Size().x - width);
  for (const Item& item : items) {
    Put(item, {x, room.max.y - Lead(align_, room.Size().y - item.size.y)});
    x += item.size.x + spacing_.x;
  }
}

void Column::Place(const std::vector<Item>& items) {
  float height = 0;
  for (const Item& item : items) height += item.size.y;
  height = Spaced(height, items.size(), spacing_.y);
  const Rect room = MakeRoom({0, height}, false);
  float y = room.max.y - Lead(justify_, room.Size().y - height);
  for (const Item& item : items) {
    Put(item, {room.min.x + Lead(align_, room.Size().x - item.size.x), y});
    y -= item.size.y + spacing_.y;
  }
}

void Grid::Bind(Fields& fields) {
  Layout::Bind(fields);
  CELLWORKS_BIND(fields, columns_);
  if (columns_ < 1) fields.Fail("a grid needs a column");
}

void Grid::Place(const std::vector<Item>& items) {
  Vec2 cell;
  for (const Item& item : items) cell = {std::max(cell.x, item.size.x), std::max(cell.y, item.size.y)};
  const auto columns = static_cast<size_t>(columns_);
  // Rounds up: 7 items in 3 columns make 3 rows.
  const size_t rows = (items.size() + columns - 1) / columns;
  const Vec2 step = cell + spacing_;
  const Vec2 extent{Spaced(cell.x * static_cast<float>(columns), columns, spacing_.x),
                    Spaced(cell.y * static_cast<float>(rows), rows, spacing_.y)};
  const Rect room = MakeRoom(extent, false);
  const Vec2 corner{room.Center().x - extent.x / 2, room.max.y - Lead(justify_, room.Size().y - extent.y)};

  for (size_t i = 0; i < items.size(); ++i) {
    const size_t row = i / columns;
    // With 7 items in 3 columns the last row holds 1 and has 2 empty cells, so centring shifts it
    // by one step. Full rows get 0.
    const size_t emptyCells = columns - std::min(columns, items.size() - row * columns);
    const float x =
        Lead(align_, step.x * static_cast<float>(emptyCells)) + step.x * static_cast<float>(i % columns);
    const Vec2 inCell = (cell - items[i].size) * Vec2{0.5f, -0.5f};
    Put(items[i], corner + Vec2{x, -step.y * static_cast<float>(row)} + inCell);
  }
}

}  // namespace cellworks
