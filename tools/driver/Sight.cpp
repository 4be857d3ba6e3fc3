/*
 * Finds nodes by path and tells which of them a player could see or tap. The Find functions go
 * through the scene's placed nodes, match names from the end of the path upwards, and cut each
 * match to its visible part; Locate walks the tree instead and ignores visibility. TapPoint then
 * asks the input system what a press would hit. A Seen describes the moment of the call, so it has
 * to be looked up again after the game has stepped.
 */
#include "driver/Sight.h"

#include <algorithm>
#include <span>

#include "app/ui/UIBase.h"
#include "driver/DriverError.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"

namespace cellworks::sight {
namespace {

using Names = std::span<const std::string_view>;

// A node without a size, which only groups others, is seen where it stands.
std::optional<Seen> See(const PlacedNode& placed) {
  // Leaves out what is fully transparent, what is scaled to nothing, and the root, which has no
  // parent.
  if (placed.alpha <= 0 || placed.toWorld.Determinant() == 0 || !placed.node->Parent()) return std::nullopt;
  const Rect bounds = placed.toWorld.Bounds(placed.rect);
  if (placed.rect.Empty()) {
    if (!placed.clip.Contains(bounds.Center())) return std::nullopt;
    return Seen{placed.node, bounds};
  }
  const Rect shown = bounds.Intersection(placed.clip);
  if (shown.Empty()) return std::nullopt;
  return Seen{placed.node, shown};
}

// Class names count only for components that are a UIBase, so naming some other component's type
// finds nothing.
bool IsCalled(const Node& node, std::string_view name) {
  return node.name == name || std::ranges::any_of(node.Components(), [name](const auto& component) {
           return component->TypeName() == name && dynamic_cast<const Quv::UIBase*>(component.get());
         });
}

// Whether `node` has the last name, and ancestors below `top` that have the others in order.
bool Matches(const Node& node, Names names, const Node* top) {
  // For "HUDBottom/ShopBtn" the node itself must be ShopBtn. The climb then passes any parent with
  // another name and uses up HUDBottom where it meets it.
  if (names.empty() || &node == top || !IsCalled(node, names.back())) return false;
  names = names.first(names.size() - 1);
  const Node* above = node.Parent();
  for (; above && above != top; above = above->Parent()) {
    if (!names.empty() && IsCalled(*above, names.back())) names = names.first(names.size() - 1);
  }
  // The climb must also have ended at top, or the node does not lie below it. With a null top it
  // ends above the root.
  return names.empty() && above == top;
}

std::vector<Seen> FindBelow(const Node* top, std::string_view path) {
  const size_t open = path.find('[');
  const std::vector<std::string_view> names = Split(path.substr(0, open), '/');
  std::vector<Seen> found;
  for (const PlacedNode& placed : Scene::Instance().Place()) {
    if (!Matches(*placed.node, names, top)) continue;
    if (const auto seen = See(placed)) found.push_back(*seen);
  }
  if (open == std::string_view::npos) return found;

  // "List/Item[1]/Icon" collects the visible List/Item nodes, picks the second, and searches for
  // Icon below that one alone. The rest may hold an index of its own, which the recursion handles.
  const size_t close = path.find(']', open);
  const auto index = ParseInt(path.substr(open + 1, close - open - 1));
  if (close == std::string_view::npos || !index || *index < 0) {
    throw DriverError(fmt::format("{} has no valid index", path));
  }
  // An index past the end means not found rather than an error, so a wait can go on until enough
  // nodes are there.
  if (*index >= std::ssize(found)) return {};
  const Seen& picked = found[*index];
  std::string_view rest = path.substr(close + 1);
  if (rest.starts_with('/')) rest.remove_prefix(1);
  return rest.empty() ? std::vector{picked} : FindBelow(picked.node.Get(), rest);
}

}  // namespace

std::vector<Seen> Everything() {
  std::vector<Seen> all;
  for (const PlacedNode& placed : Scene::Instance().Place()) {
    if (const auto seen = See(placed)) all.push_back(*seen);
  }
  return all;
}

std::vector<Seen> FindAll(std::string_view path) {
  return FindBelow(nullptr, path);
}

std::optional<Seen> Find(std::string_view path) {
  const std::vector<Seen> found = FindAll(path);
  return found.empty() ? std::nullopt : std::optional(found.front());
}

std::vector<Ref<Node>> Locate(std::string_view path, const Node* below) {
  const std::vector<std::string_view> names = Split(path, '/');
  std::vector<Ref<Node>> found;
  const auto search = [&](const auto& self, const Node& parent) -> void {
    for (const auto& child : parent.Children()) {
      // Skips the whole branch, since nothing below an inactive node is active in the hierarchy.
      if (!child->IsActiveInHierarchy()) continue;
      // Names are matched up to the root, so the path may also name ancestors above the node that
      // narrows the search.
      if (Matches(*child, names, nullptr)) found.emplace_back(*child);
      self(self, *child);
    }
  };
  search(search, below ? *below : Scene::Root());
  return found;
}

std::optional<Seen> Look(const Node& node) {
  const std::vector<PlacedNode>& placed = Scene::Instance().Place();
  const auto found = std::ranges::find(placed, &node, &PlacedNode::node);
  return found == placed.end() ? std::nullopt : See(*found);
}

Seen Require(std::string_view path) {
  if (const auto seen = Find(path)) return *seen;
  const std::vector<std::string_view> names = Split(path, '/');
  // Placed nodes are matched without asking whether they can be seen, which tells a hidden node
  // from a missing one.
  const bool active = std::ranges::any_of(Scene::Instance().Place(), [&](const PlacedNode& placed) {
    return Matches(*placed.node, names, nullptr);
  });
  throw DriverError(fmt::format("{} is {}", path, active ? "off screen or transparent" : "absent"));
}

std::optional<Vec2> TapPoint(const Seen& seen) {
  // The middle first; a player would also find a corner that sticks out.
  for (const Vec2 offset :
       {Vec2{}, Vec2{-0.3f, 0.3f}, Vec2{0.3f, 0.3f}, Vec2{-0.3f, -0.3f}, Vec2{0.3f, -0.3f}}) {
    // The offsets are shares of the visible size: for bounds of 100 by 50 the corners tried lie 30
    // and 15 units from the middle.
    const Vec2 point = seen.bounds.Center() + seen.bounds.Size() * offset;
    const Ref<Node> hit = Input::HitTest(point);
    if (Input::IsGuarded(point)) continue;
    // A hit on a part of the node counts, and so does one on an ancestor, as when a label lies on
    // a button. Where nothing at all is hit, nothing covers the node.
    if (!hit || hit->IsWithin(*seen.node) || seen.node->IsWithin(*hit)) return point;
  }
  return std::nullopt;
}

bool IsControl(const Node& node) {
  return std::ranges::any_of(node.PointerHandlers(), [](PointerHandler* handler) {
    // Relies on each handler also being a component, which is what knows whether it is running.
    return dynamic_cast<Component*>(handler)->IsRunning() && handler->IsTappable();
  });
}

bool IsTappable(const Seen& seen) {
  if (!IsControl(*seen.node)) return false;
  const auto point = TapPoint(seen);
  // Stricter than TapPoint: the hit must be this very node, so a control whose tap would land on a
  // child or an ancestor does not count.
  return point && Input::HitTest(*point) == seen.node;
}

std::string TextOf(const Node& node) {
  const Ref<Label> label = node.Get<Label>();
  return label ? label->Text() : std::string();
}

}  // namespace cellworks::sight
