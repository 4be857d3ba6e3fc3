#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

// What a player sees of the scene. A node is named by the end of its path, and names between may be left out:
// "HUDBottom/ShopBtn". Of several visible matches the first in drawing order counts; "NAME[1]" is the second.
// A screen also answers to the name of its class.
namespace cellworks::sight {

struct Seen {
  Ref<Node> node;
  // The part of it that is on the screen, in world space.
  Rect bounds;
};

// Back to front.
std::vector<Seen> Everything();
std::vector<Seen> FindAll(std::string_view path);
std::optional<Seen> Find(std::string_view path);
// The active nodes of that path, on the screen or not, in tree order; `below` narrows the search.
std::vector<Ref<Node>> Locate(std::string_view path, const Node* below = nullptr);
// The node as it is seen now; none when it is out of sight.
std::optional<Seen> Look(const Node& node);
// Throws a `DriverError` that says whether the node is absent or out of sight.
Seen Require(std::string_view path);

// A point at which a tap reaches the node, in world space; none when it is covered, or takes no press for a
// moment after a popup above it has closed.
std::optional<Vec2> TapPoint(const Seen& seen);
// Whether it is a control that takes taps, covered or not.
bool IsControl(const Node& node);
// Whether it is a control that would answer a tap now.
bool IsTappable(const Seen& seen);
// The text of its own label.
std::string TextOf(const Node& node);

}  // namespace cellworks::sight
