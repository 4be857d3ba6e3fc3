#pragma once

#include <vector>

#include "engine/templates/Template.h"

namespace cellworks {

// Keeps copies of one template for reuse. A copy is free while it is not active in the hierarchy.
class ObjectPool {
 public:
  void Init(Template obj, Node& parent, int prePoolingCnt);
  // A free copy, made when there is none. The caller places and activates it.
  Node& getPooledObject();
  // Destroys every copy, in use or not.
  void Clear();

  Node& originParent() const { return *parentTrans; }

 private:
  Node& createObject();

  std::vector<Ref<Node>> pooledObject;
  Template originObj;
  Ref<Node> parentTrans;
};

}  // namespace cellworks
