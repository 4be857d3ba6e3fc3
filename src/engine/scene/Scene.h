#pragma once

#include <vector>

#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"

namespace cellworks {

// Owns the tree of nodes and drives the components in it.
class Scene : public Service<Scene> {
 public:
  static constexpr float kWidth = 720;
  static constexpr float kMinHeight = 1280;
  static constexpr float kMaxHeight = 1680;

  Scene();
  ~Scene();

  // Covers the screen, with its pivot at the world's origin.
  static Node& Root() { return Instance().root_; }
  static Vec2 ScreenSize() { return Root().sizeDelta; }
  static Rect ScreenRect() { return Root().LocalRect(); }
  // Follows a window of the given shape as far as the limits allow.
  void FitTo(Vec2 windowSize);

  // Every active node in drawing order, back to front. Valid until the next call or change of the tree.
  const std::vector<PlacedNode>& Place();
  // The same as last drawn: placed anew only where the frame has ended since the last placement.
  const std::vector<PlacedNode>& Drawn() { return placedSinceFrameEnd_ ? placed_ : Place(); }

  void Update();
  void LateUpdate();
  void EndFrame();
  // Destroys every node now.
  void Clear();

 private:
  friend class Component;
  friend class Node;

  struct Canvas {
    Sorting sorting;
    PlacedNode root;
  };

  void Enlist(Component& component);
  void DestroyAtFrameEnd(Node& node) { doomed_.emplace_back(node); }
  void DestroyNow(Node& node);
  void DropIdleComponents();
  void PlaceTree(const PlacedNode& placed);

  Node root_{"Scene"};
  // In the order in which they began to run.
  std::vector<Component*> components_;
  std::vector<Ref<Node>> doomed_;
  std::vector<Canvas> canvases_;
  std::vector<PlacedNode> placed_;
  std::vector<PlacedNode> unsorted_;
  bool placedSinceFrameEnd_ = false;
};

}  // namespace cellworks
