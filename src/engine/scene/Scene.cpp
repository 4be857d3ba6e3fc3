/*
 * Flattens the node tree into a back-to-front list for drawing and drives the components in it.
 * `Update` and `LateUpdate` walk one shared list of components; `EndFrame` then destroys the
 * queued nodes and trims that list. Placement goes canvas by canvas: the nodes of one canvas form
 * one run, and whole runs are sorted at the end. The result is reused by `Drawn` until `EndFrame`
 * marks it stale.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace cellworks {
namespace {

PlacedNode PlaceWithin(const PlacedNode& parent, Node& node) {
  const Affine toWorld = node.TransformIn(parent.rect, parent.toWorld);
  // The second transform is worked out only at or below a squash; elsewhere `steady` is the same
  // as `toWorld`.
  const bool squashed = parent.squashed || node.squash != 1;
  PlacedNode placed{.node = &node,
                    .toWorld = toWorld,
                    .steady = squashed ? node.TransformIn(parent.rect, parent.steady, false) : toWorld,
                    .squashed = squashed,
                    .rect = node.RectIn(parent.rect),
                    .clip = parent.clip,
                    .sorting = node.sorting.value_or(parent.sorting),
                    .alpha = parent.alpha * node.alpha,
                    .greyscale = parent.greyscale || node.greyscale,
                    .ignoresInput = parent.ignoresInput || node.ignoresInput};
  // The cut is stored on the node itself, so it limits the node as well as its children, and
  // nesting can only narrow it.
  if (node.clips) placed.clip = placed.clip.Intersection(placed.toWorld.Bounds(placed.rect));
  return placed;
}

}  // namespace

Scene::Scene() {
  root_.sizeDelta = {kWidth, kMinHeight};
  root_.activeInHierarchy_ = true;
}

// Must run here: `root_` is declared first and so dies last, when the lists that destruction works
// with are already gone.
Scene::~Scene() {
  Clear();
}

void Scene::FitTo(Vec2 windowSize) {
  if (windowSize.x <= 0) return;
  // A 1080 by 2340 window gives 720 * 2340 / 1080 = 1560; a square one gives 720, which is raised
  // to 1280.
  root_.sizeDelta.y = std::clamp(std::round(kWidth * windowSize.y / windowSize.x), kMinHeight, kMaxHeight);
}

const std::vector<PlacedNode>& Scene::Place() {
  placed_.clear();
  const Rect screen = root_.LocalRect();
  canvases_.assign(1, {Sorting{}, PlacedNode{.node = &root_, .rect = screen, .clip = screen}});

  // Each canvas is placed as one run of nodes, and finds the canvases within it on the way.
  struct Stretch {
    Sorting sorting;
    std::ptrdiff_t begin, end;
  };
  std::vector<Stretch> stretches;
  for (size_t i = 0; i < canvases_.size(); ++i) {
    // A copy, because `PlaceTree` appends to `canvases_` and may move its elements.
    const Canvas canvas = canvases_[i];
    const auto begin = std::ssize(placed_);
    PlaceTree(canvas.root);
    stretches.push_back({canvas.sorting, begin, std::ssize(placed_)});
  }
  // Stable, so canvases of equal sorting stay in the order found: a nested one is drawn after all
  // of its parent's run, even after later siblings.
  std::ranges::stable_sort(stretches, {}, &Stretch::sorting);

  unsorted_.swap(placed_);
  placed_.clear();
  for (const Stretch& stretch : stretches) {
    placed_.insert(placed_.end(), unsorted_.begin() + stretch.begin, unsorted_.begin() + stretch.end);
  }
  placedSinceFrameEnd_ = true;
  return placed_;
}

void Scene::PlaceTree(const PlacedNode& placed) {
  placed_.push_back(placed);
  for (const auto& child : placed.node->children_) {
    if (!child->active_) continue;
    if (child->sorting) {
      // Only the drawing order is split off; transform, clip and alpha still come from the parent.
      canvases_.push_back({*child->sorting, PlaceWithin(placed, *child)});
    } else {
      PlaceTree(PlaceWithin(placed, *child));
    }
  }
}

void Scene::Enlist(Component& component) {
  if (!std::exchange(component.listed_, true)) components_.push_back(&component);
}

// Both passes go by index: a component may bring others to life, which then join this same frame.
void Scene::Update() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    // `started_` is set before the call, so `OnStart` is not entered twice. `running_` is asked
    // again below, since `OnStart` may have changed it.
    if (component.running_ && !std::exchange(component.started_, true)) Attempt([&] { component.OnStart(); });
    if (component.running_ && component.updates_) Attempt([&] { component.OnUpdate(); });
  }
}

void Scene::LateUpdate() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (component.running_ && !std::exchange(component.started_, true)) Attempt([&] { component.OnStart(); });
    if (component.running_ && component.lateUpdates_) Attempt([&] { component.OnLateUpdate(); });
  }
}

void Scene::EndFrame() {
  placedSinceFrameEnd_ = false;
  // By index, since an `OnDestroy` may doom further nodes, which then go in this same call.
  for (size_t i = 0; i < doomed_.size(); ++i) {
    if (Node* node = doomed_[i].Get(); node && node->parent_) DestroyNow(*node);
  }
  doomed_.clear();
  DropIdleComponents();
}

void Scene::Clear() {
  // Repeats because an `OnDestroy` may add new nodes to the root.
  while (root_.ChildCount() > 0) {
    root_.DestroyChildren();
    EndFrame();
  }
}

void Scene::DestroyNow(Node& node) {
  node.SetActive(false);
  // Collected before the first `OnDestroy`, which may change the tree while it is being visited.
  std::vector<Component*> created;
  node.Visit([&](const Node& each) {
    for (const auto& component : each.components_) {
      if (component->created_) created.push_back(component.get());
    }
  });
  for (Component* component : created) Attempt([component] { component->OnDestroy(); });

  // `OnDestroy` may have shown the node again.
  node.SetActive(false);
  // Has to come before `Detach`: the list holds plain pointers to components that the node owns.
  DropIdleComponents();
  node.Detach();
}

void Scene::DropIdleComponents() {
  std::erase_if(components_, [](Component* component) {
    // Flag and list change together, so that `Enlist` can add a dropped component again.
    component->listed_ = component->running_ && (component->updates_ || component->lateUpdates_);
    return !component->listed_;
  });
}

}  // namespace cellworks
