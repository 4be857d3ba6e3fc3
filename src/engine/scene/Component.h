#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Object.h"

namespace cellworks {

class Fields;
class Node;

// A behaviour of a node. It is running while it is enabled and its node is active in the hierarchy.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *node_; }
  // Shorthands for the node's own flag.
  void SetActive(bool active) const;
  bool IsActive() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsRunning() const { return running_; }

  // The name under which the class is registered; empty for a component that was added in code.
  std::string_view TypeName() const { return typeName_; }

  // Takes the template's values. All nodes and components of the copy exist, and those below are already
  // bound.
  virtual void Bind(Fields& /*fields*/) {}

 protected:
  // At the node's first activation; parents come before their children.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, before the first update.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  // At the end of the frame in which the node was destroyed; only after `OnCreate`.
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Scene;
  friend class TemplateBuilder;

  // Every frame while running; all late updates follow all updates and tweens. These defaults take the
  // component off the frame's lists, which is why overrides cannot call them.
  virtual void OnUpdate() { updates_ = false; }
  virtual void OnLateUpdate() { lateUpdates_ = false; }

  void RefreshRunning();

  Node* node_ = nullptr;
  std::string_view typeName_;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool running_ = false;
  bool listed_ = false;
  bool updates_ = true;
  bool lateUpdates_ = true;
};

// Makes a component class known to templates under `name`. Use it through `CELLWORKS_COMPONENT`.
struct ComponentType {
  using Factory = std::unique_ptr<Component> (*)();

  ComponentType(std::string_view name, Factory create);
  static const ComponentType* Find(std::string_view name);

  std::string_view name;
  Factory create;
};

// Stands in the class's source file, inside its namespace.
#define CELLWORKS_COMPONENT(Class)                                            \
  static const ::cellworks::ComponentType kTypeOf##Class {                    \
#Class, [] { return std::unique_ptr<::cellworks::Component>(new Class); } \
  }

}  // namespace cellworks
