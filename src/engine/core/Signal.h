#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace cellworks {

// The untyped body of `Signal` and `Observable`: listeners in subscription order, each ending with its owner.
// A listener may add listeners, deliver again, or destroy the list.
class ListenerList {
 public:
  using Callback = std::function<void(const void* payload)>;
  enum class Nested { Continue, Supersede };

  ListenerList() = default;
  // Listeners belong to one source: a copy starts without any.
  ListenerList(const ListenerList& /*other*/) noexcept {}
  ListenerList& operator=(const ListenerList& /*other*/) noexcept { return *this; }
  ~ListenerList() { Clear(); }

  void Add(Owner owner, Callback callback);
  void AddAndDeliver(Owner owner, Callback callback, const void* payload);
  // The listener joins the bag after its first delivery, and so survives clearing the bag from there.
  void AddAndDeliver(const Subscriptions& bag, Callback callback, const void* payload);
  // With `Supersede`, a delivery that a listener starts ends this one: nobody gets a stale payload last.
  void Deliver(const void* payload, Nested nested);
  void Clear();

 private:
  struct Listener;
  struct State;
  std::shared_ptr<Listener> Append(Owner owner, Callback callback);

  std::shared_ptr<State> state_;
};

// An event without a value of its own, such as a click. It carries at most one argument.
template <class T = void>
class Signal {
 public:
  template <class F>
  void Connect(Owner owner, F callback) {
    listeners_.Add(std::move(owner), [callback = std::move(callback)](const void* payload) mutable {
      if constexpr (std::is_void_v<T>) {
        static_cast<void>(payload);
        callback();
      } else {
        callback(*static_cast<const T*>(payload));
      }
    });
  }

  void Emit() requires std::is_void_v<T> { listeners_.Deliver(nullptr, ListenerList::Nested::Continue); }

  template <class U = T>
  void Emit(std::type_identity_t<U> value) {
    listeners_.Deliver(&value, ListenerList::Nested::Continue);
  }

  void Clear() { listeners_.Clear(); }

 private:
  ListenerList listeners_;
};

}  // namespace cellworks
