#pragma once

#include <cstddef>
#include <list>

#include "engine/core/Signal.h"

namespace cellworks {

// An ordered collection that tells of its changes. An element keeps its address for as long as it is held,
// and adding while iterating is safe.
template <class T>
class RecordList {
 public:
  // With the new element, before `Changed`.
  Signal<T*> Added;
  // After every addition, removal and clearing.
  Signal<> Changed;

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }

  // A copy of a record is unbound: call `Create` on the result, or use `AddBound`.
  T& Add(T item) { return Announce(items_.emplace_back(std::move(item))); }

  // Has the record bind itself with `Create(args...)` before anyone is told of it.
  template <class... Args>
  T& AddBound(T record, Args... args) {
    T& added = items_.emplace_back(std::move(record));
    added.Create(args...);
    return Announce(added);
  }

  // The first match, or none.
  template <class Match>
  Ref<T> Find(Match match) {
    for (T& item : items_) {
      if (match(item)) return item;
    }
    return nullptr;
  }

  template <class U>
  bool Contains(const U& value) const {
    for (const T& item : items_) {
      if (item == value) return true;
    }
    return false;
  }

  template <class Match>
  void RemoveIf(Match match) {
    if (items_.remove_if(match) > 0) Changed.Emit();
  }

  void Remove(const T& value) {
    RemoveIf([&](const T& item) { return item == value; });
  }

  // Stable. Nobody is told, since the elements stay the same.
  template <class Less>
  void Sort(Less less) {
    items_.sort(less);
  }

  void Clear() {
    items_.clear();
    Changed.Emit();
  }

 private:
  T& Announce(T& added) {
    Added.Emit(&added);
    Changed.Emit();
    return added;
  }

  std::list<T> items_;
};

}  // namespace cellworks
