#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace cellworks {

class Graphic;
class PointerHandler;

enum class SortingLayer { Default, Ingame, Page, Popup, Top };

// A node that has a sorting is a canvas: it and all below it are drawn by layer, then order, then tree order.
struct Sorting {
  SortingLayer layer = SortingLayer::Default;
  int order = 0;

  friend auto operator<=>(const Sorting&, const Sorting&) = default;
};

// One element of the scene: an anchored rectangle with components and children. Later siblings are drawn on
// top. A node's local space has its origin at the pivot; the world's origin is the centre of the screen.
class Node final : public Object {
 public:
  enum class Keep { LocalPlacement, WorldPlacement };

  explicit Node(std::string name = {}) : name(std::move(name)), serial_(++made_) {}
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;

  // The anchors are fractions of the parent's rectangle, the pivot one of this node's own.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // From the anchors to the pivot.
  Vec2 anchoredPosition;
  // The size, less the distance between the anchors.
  Vec2 sizeDelta;
  // A negative x mirrors.
  Vec2 scale{1, 1};
  // Degrees, counter-clockwise.
  float rotation = 0;
  // A further scale about the centre, for a pressed look that must not fight over `scale`.
  float squash = 1;

  // These three apply to the node and all below it.
  float alpha = 1;
  bool greyscale = false;
  bool clips = false;

  // Mirrors itself back under a mirrored parent, so that its lettering stays readable.
  bool upright = false;
  // Presses do not reach what lies behind, even though the node does not handle them.
  bool blocksInput = false;
  // The node and all below it let presses through.
  bool ignoresInput = false;
  // A layout on the parent leaves this node alone.
  bool ignoresLayout = false;
  std::optional<Sorting> sorting;

  // No other node of the run has had it or will have it, unlike an address, which a node made after this
  // one is gone may take over.
  uint64_t Serial() const { return serial_; }

  bool IsActive() const { return active_; }
  bool IsActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // The real time at which the node last became active, if it ever did. A node hidden from view and shown
  // again within one frame never left the screen, and keeps its moment.
  double ShownAt() const { return shownAt_; }
  // What the node stands for: the product, card or page that it has been filled with. Another one than before
  // counts as the node being shown anew, so that a tap meant for the last one does not act on this one.
  void SetContent(int64_t content);
  // What a control's own drawn parts say that it does. A part of it shown or hidden, or a label of it that
  // turns from a figure to a word or to another word, changes it; a part hidden and shown again within a
  // frame leaves it as it was. Only a control's own is kept: see `Restyle`.
  uint64_t Face() const { return face_; }
  // Tells the nearest control at or above this node that its look has changed by `change`. Changes combine
  // so that one made twice undoes itself.
  void Restyle(uint64_t change);

  Node* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // None when out of range.
  Ref<Node> Child(int index) const;
  // Not to be held while the tree changes.
  std::span<const std::unique_ptr<Node>> Children() const { return children_; }
  Node& AddChild(std::string childName);
  Node& AddChild(std::unique_ptr<Node> child);
  // Becomes the last child of `parent`.
  void SetParent(Node& parent, Keep keep = Keep::LocalPlacement);
  bool IsWithin(const Node& ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Takes effect at the end of the frame.
  void Destroy();
  void DestroyAfter(float seconds);
  void DestroyChildren();

  // The nearest node below this one that `path` names. Names between may be left out: "Frame/Title".
  Ref<Node> Find(std::string_view path) const;
  std::string Path() const;

  template <class T>
  T& Add() {
    return static_cast<T&>(Add(std::make_unique<T>()));
  }
  Component& Add(std::unique_ptr<Component> component);
  std::span<const std::unique_ptr<Component>> Components() const { return components_; }

  template <class T>
  Ref<T> Get() const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }

  // Searches this node, then upward.
  template <class T>
  Ref<T> GetInParents() const {
    for (const Node* node = this; node; node = node->parent_) {
      if (auto match = node->Get<T>()) return match;
    }
    return nullptr;
  }

  // These search this node and all below it in tree order, inactive ones included.
  template <class T>
  Ref<T> GetInChildren() const {
    if (auto own = Get<T>()) return own;
    for (const auto& child : children_) {
      if (auto match = child->GetInChildren<T>()) return match;
    }
    return nullptr;
  }

  template <class T>
  std::vector<Ref<T>> GetAllInChildren() const {
    std::vector<Ref<T>> matches;
    Visit([&](const Node& node) {
      if (auto match = node.Get<T>()) matches.push_back(std::move(match));
    });
    return matches;
  }

  void Visit(const std::function<void(const Node&)>& visitor) const;

  Graphic* GetGraphic() const { return graphic_; }
  std::span<PointerHandler* const> PointerHandlers() const { return pointerHandlers_; }

  Vec2 Size() const { return LocalRect().Size(); }
  void SetSize(Vec2 size) { sizeDelta += size - Size(); }
  void SetScale(float uniform) { scale = {uniform, uniform}; }
  // The pivot in the parent's local space.
  Vec2 LocalPosition() const { return PositionIn(ParentRect()); }
  void SetLocalPosition(Vec2 position) { anchoredPosition += position - LocalPosition(); }
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 position);

  Rect LocalRect() const { return RectIn(ParentRect()); }
  Rect WorldBounds() const { return WorldTransform().Bounds(LocalRect()); }
  Affine WorldTransform() const;
  Vec2 ToWorld(Vec2 localPoint) const { return WorldTransform().Apply(localPoint); }
  Vec2 ToLocal(Vec2 worldPoint) const { return WorldTransform().Inverse().Apply(worldPoint); }
  bool Contains(Vec2 worldPoint) const { return LocalRect().Contains(ToLocal(worldPoint)); }

  // The same placement for those who walk down the tree and know the parent's local rectangle.
  Rect RectIn(const Rect& parentRect) const;
  Affine TransformIn(const Rect& parentRect, const Affine& parentToWorld = {}, bool squashed = true) const;

 private:
  friend class Scene;

  Rect ParentRect() const { return parent_ ? parent_->LocalRect() : Rect{}; }
  Vec2 PositionIn(const Rect& parentRect) const;
  std::unique_ptr<Node> Detach();
  void RefreshActive();
  void SpreadActive(bool parentActive, std::vector<Component*>& affected);

  static inline uint64_t made_ = 0;

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Node>> children_;
  Graphic* graphic_ = nullptr;
  std::vector<PointerHandler*> pointerHandlers_;
  bool active_ = true;
  bool activeInHierarchy_ = false;
  double shownAt_ = -std::numeric_limits<double>::infinity();
  std::optional<int64_t> content_;
  uint64_t face_ = 0;
  int64_t hiddenFrame_ = -1;
  uint64_t serial_;
};

}  // namespace cellworks
