/*
 * Hands out copies by activity alone: deactivating a copy returns it, and asking twice without
 * activating the first can give the same copy again.
 */
#include "app/ObjectPool.h"

namespace cellworks {

void ObjectPool::Init(Template obj, Node& parent, int prePoolingCnt) {
  pooledObject.clear();
  originObj = obj;
  parentTrans = parent;
  for (int i = 0; i < prePoolingCnt; ++i) createObject();
}

Node& ObjectPool::createObject() {
  return *pooledObject.emplace_back(originObj.Instantiate(*parentTrans, Template::Start::Inactive));
}

Node& ObjectPool::getPooledObject() {
  // A copy destroyed elsewhere leaves an empty reference, which the loop would dereference.
  std::erase(pooledObject, nullptr);
  for (const Ref<Node>& copy : pooledObject) {
    if (!copy->IsActiveInHierarchy()) return *copy;
  }
  return createObject();
}

void ObjectPool::Clear() {
  for (const Ref<Node>& copy : std::exchange(pooledObject, {})) {
    if (copy) copy->Destroy();
  }
}

}  // namespace cellworks
