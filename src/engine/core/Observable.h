#pragma once

#include "engine/core/Signal.h"

namespace cellworks {

// A value that tells its subscribers at once on subscription, then on change only, in subscription order.
// Setting, subscribing and clearing a bag from inside a delivery are all safe. A copy has no subscribers.
template <class T>
class Observable {
 public:
  Observable() = default;
  explicit Observable(T value) : value_(std::move(value)) {}

  const T& Get() const { return value_; }

  void Set(T value) {
    if (value == value_) return;
    value_ = std::move(value);
    Notify();
  }

  // Delivers the current value again, changed or not.
  void Notify() {
    const T value = value_;
    listeners_.Deliver(&value, ListenerList::Nested::Supersede);
  }

  // `owner` is `this`, a `Ref` or a `Subscriptions` bag. The callback takes the value, or nothing.
  template <class O, class F>
  void Subscribe(const O& owner, F callback) const {
    const T value = value_;
    listeners_.AddAndDeliver(owner, Erase(std::move(callback)), &value);
  }

  // As `Subscribe`, without the first delivery.
  template <class F>
  void OnChange(Owner owner, F callback) const {
    listeners_.Add(std::move(owner), Erase(std::move(callback)));
  }

 private:
  template <class F>
  static ListenerList::Callback Erase(F callback) {
    return [callback = std::move(callback)]([[maybe_unused]] const void* payload) mutable {
      if constexpr (std::is_invocable_v<F&, const T&>) {
        callback(*static_cast<const T*>(payload));
      } else {
        callback();
      }
    };
  }

  T value_{};
  mutable ListenerList listeners_;
};

}  // namespace cellworks
