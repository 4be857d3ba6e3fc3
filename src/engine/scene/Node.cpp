/*
 * Keeps the tree of nodes: who owns whom, which nodes are active, and where each one lies. A
 * change of the active flag or of the parent goes through `RefreshActive`, which carries it down
 * the tree and then lets the components react. Placement is not stored but worked out from the
 * anchors up through the parents at each request, so a moved parent needs no update of its
 * children.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"

namespace cellworks {
namespace {

// Spreads a serial over all the bits, so that the faces of different parts seldom cancel out.
uint64_t Mix(uint64_t value) {
  value += 0x9e3779b97f4a7c15;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9;
  value = (value ^ (value >> 27)) * 0x94d049bb133111eb;
  return value ^ (value >> 31);
}

}  // namespace

Node::~Node() = default;

void Node::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (Time::Exists()) {
    // Noted only if the node was in fact active in the hierarchy. Hidden and shown in frame 7, it
    // keeps its moment; shown in frame 8, it takes a new one.
    if (!active && activeInHierarchy_) hiddenFrame_ = Time::Frame();
    if (active && hiddenFrame_ != Time::Frame()) shownAt_ = Time::RealNow();
  }
  // A control of its own is no part of the one that holds it.
  if (pointerHandlers_.empty() && parent_) parent_->Restyle(Mix(serial_));
  RefreshActive();
}

void Node::Restyle(uint64_t change) {
  if (change == 0) return;
  for (Node* node = this; node; node = node->parent_) {
    if (!node->pointerHandlers_.empty()) {
      node->face_ ^= change;
      return;
    }
  }
}

void Node::SetContent(int64_t content) {
  // The first content ever set counts as a change too, since an empty optional equals no number.
  if (std::exchange(content_, content) != content && Time::Exists()) shownAt_ = Time::RealNow();
}

// All flags are settled before the first component hears of it, since components change the tree in turn.
void Node::RefreshActive() {
  std::vector<Component*> affected;
  SpreadActive(parent_ && parent_->activeInHierarchy_, affected);
  for (Component* component : affected) component->RefreshRunning();
}

void Node::SpreadActive(bool parentActive, std::vector<Component*>& affected) {
  const bool active = parentActive && active_;
  // Nothing below can change either, as children depend only on this result and their own flags.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  // Own components go in before those of the children, which gives parents their `OnCreate` first.
  for (const auto& component : components_) affected.push_back(component.get());
  for (const auto& child : children_) child->SpreadActive(active, affected);
}

Ref<Node> Node::Child(int index) const {
  return index >= 0 && index < ChildCount() ? children_[index].get() : nullptr;
}

Node& Node::AddChild(std::string childName) {
  return AddChild(std::make_unique<Node>(std::move(childName)));
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
  Node& added = *children_.emplace_back(std::move(child));
  added.parent_ = this;
  added.RefreshActive();
  return added;
}

// Needs a parent. `activeInHierarchy_` stays as it was, so a move between two active parents
// disables and enables nothing.
std::unique_ptr<Node> Node::Detach() {
  const auto place = parent_->children_.begin() + SiblingIndex();
  // Taken out before the erase, which would otherwise delete the node.
  std::unique_ptr<Node> self = std::move(*place);
  parent_->children_.erase(place);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node& parent, Keep keep) {
  // The root has no owner to be taken from, and a node put under itself or its own descendant
  // would form a loop.
  if (!parent_ || parent.IsWithin(*this)) {
    log::Error("{} cannot move under {}", Path(), parent.Path());
    return;
  }
  if (keep == Keep::LocalPlacement) {
    parent.AddChild(Detach());
    return;
  }
  // Read while the old parent still holds the node; it is set again only under the new one.
  const Vec2 position = WorldPosition();
  const Affine oldParentInNew = parent.WorldTransform().Inverse() * parent_->WorldTransform();
  // From an unturned parent of scale 2 to one of scale 4 the factor is 0.5, so a scale of 1
  // becomes 0.5.
  scale = scale * Vec2{oldParentInNew.xAxis.x, oldParentInNew.yAxis.y};
  parent.AddChild(Detach());
  SetWorldPosition(position);
}

bool Node::IsWithin(const Node& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  const auto from = parent_->children_.begin() + SiblingIndex();
  const auto to = parent_->children_.begin() + std::clamp(index, 0, parent_->ChildCount() - 1);
  if (from < to) {
    // Moving A of A B C D to index 2 gives B C A D; those between shift by one and keep their
    // order.
    std::rotate(from, from + 1, to + 1);
  } else {
    std::rotate(to, from, from + 1);
  }
}

void Node::SetAsLastSibling() {
  // One past the end, which `SetSiblingIndex` clamps to the last place.
  if (parent_) SetSiblingIndex(parent_->ChildCount());
}

void Node::Destroy() {
  Scene::Instance().DestroyAtFrameEnd(*this);
}

void Node::DestroyAfter(float seconds) {
  After(this, seconds, [this] { Destroy(); });
}

void Node::DestroyChildren() {
  for (const auto& child : children_) child->Destroy();
}

Ref<Node> Node::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  std::vector<const Node*> queue{this};
  // Breadth first, so nearer matches win. It goes by index because the queue grows during the
  // loop.
  for (size_t next = 0; next < queue.size(); ++next) {
    for (const auto& child : queue[next]->children_) {
      if (child->name == first) {
        if (slash == std::string_view::npos) return child.get();
        // For "Frame/Title", a Frame without a Title below it does not end the search; the next
        // Frame is tried.
        if (auto match = child->Find(path.substr(slash + 1))) return match;
      }
      if (!child->children_.empty()) queue.push_back(child.get());
    }
  }
  return nullptr;
}

std::string Node::Path() const {
  // The root's name is left out, except in the path of the root itself.
  return parent_ && parent_->parent_ ? parent_->Path() + '/' + name : name;
}

Component& Node::Add(std::unique_ptr<Component> component) {
  Component& added = *components_.emplace_back(std::move(component));
  added.node_ = this;
  if (auto* graphic = dynamic_cast<Graphic*>(&added)) graphic_ = graphic;
  if (auto* handler = dynamic_cast<PointerHandler*>(&added)) pointerHandlers_.push_back(handler);
  // Comes last, as it reads `node_` and may run `OnCreate` at once.
  added.RefreshRunning();
  return added;
}

void Node::Visit(const std::function<void(const Node&)>& visitor) const {
  visitor(*this);
  for (const auto& child : children_) child->Visit(visitor);
}

Vec2 Node::PositionIn(const Rect& parentRect) const {
  return parentRect.min + parentRect.Size() * (anchorMin + (anchorMax - anchorMin) * pivot) +
         anchoredPosition;
}

Rect Node::RectIn(const Rect& parentRect) const {
  // In a parent 200 wide, anchors 0 and 1 with a `sizeDelta` of -20 give 180; a pivot of 0.5 then
  // puts the rectangle from -90 to 90.
  const Vec2 size = parentRect.Size() * (anchorMax - anchorMin) + sizeDelta;
  return {-(size * pivot), size - size * pivot};
}

Affine Node::TransformIn(const Rect& parentRect, const Affine& parentToWorld, bool squashed) const {
  Affine transform = parentToWorld * Affine::From(PositionIn(parentRect), rotation, scale);
  // A negative determinant means that the parents mirror an odd number of times in all.
  if (upright && parentToWorld.Determinant() < 0) transform.xAxis = -transform.xAxis;
  if (squash == 1 || !squashed) return transform;
  // The shift keeps the centre in place: with a squash of 0.9, a centre at 10 goes to 9 and the
  // shift of 1 brings it back.
  return transform * Affine::From(RectIn(parentRect).Center() * (1 - squash), 0, {squash, squash});
}

Affine Node::WorldTransform() const {
  return TransformIn(ParentRect(), parent_ ? parent_->WorldTransform() : Affine{});
}

Vec2 Node::WorldPosition() const {
  // `LocalPosition` is in the parent's space, so the parent's transform applies, not the node's
  // own.
  return parent_ ? parent_->ToWorld(LocalPosition()) : LocalPosition();
}

void Node::SetWorldPosition(Vec2 position) {
  SetLocalPosition(parent_ ? parent_->ToLocal(position) : position);
}

}  // namespace cellworks
