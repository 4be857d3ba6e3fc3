/*
 * Keeps callbacks in subscription order and calls those whose owners still live. Ended listeners
 * are skipped, and leave the list only when one is added while no delivery is running.
 */
#include "engine/core/Signal.h"

namespace cellworks {

struct ListenerList::Listener {
  Owner owner;
  Callback callback;
};

struct ListenerList::State {
  std::vector<std::shared_ptr<Listener>> listeners;
  unsigned deliveries = 0;
  int depth = 0;

  // Positions must hold still while a delivery walks the list.
  void DropEnded() {
    if (depth == 0) std::erase_if(listeners, [](const auto& listener) { return !listener->owner.Alive(); });
  }
};

std::shared_ptr<ListenerList::Listener> ListenerList::Append(Owner owner, Callback callback) {
  if (!state_) state_ = std::make_shared<State>();
  state_->DropEnded();
  return state_->listeners.emplace_back(
      std::make_shared<Listener>(Listener{std::move(owner), std::move(callback)}));
}

void ListenerList::Add(Owner owner, Callback callback) {
  Append(std::move(owner), std::move(callback));
}

void ListenerList::AddAndDeliver(Owner owner, Callback callback, const void* payload) {
  if (!owner.Alive()) return;
  // The shared pointer keeps the listener alive even if its callback destroys the list.
  const auto listener = Append(std::move(owner), std::move(callback));
  Attempt([&] { listener->callback(payload); });
}

void ListenerList::AddAndDeliver(const Subscriptions& bag, Callback callback, const void* payload) {
  const auto listener = Append(bag.Identity(), std::move(callback));
  Attempt([&] { listener->callback(payload); });
  // If the callback destroyed the list, `Clear` has emptied the owner, and the listener must not
  // be revived.
  if (listener->owner.Alive()) listener->owner = bag;
}

void ListenerList::Deliver(const void* payload, Nested nested) {
  // A local reference, so the state outlives a callback that destroys the list.
  const auto state = state_;
  if (!state) return;
  const unsigned delivery = ++state->deliveries;
  // Fixed here, so listeners added during this delivery wait for the next one.
  const size_t count = state->listeners.size();
  ++state->depth;
  for (size_t i = 0; i < count; ++i) {
    // Refers to the heap object, not the vector slot, which may move when a callback adds
    // listeners.
    Listener& listener = *state->listeners[i];
    if (listener.owner.Alive()) Attempt([&] { listener.callback(payload); });
    if (nested == Nested::Supersede && state->deliveries != delivery) break;
  }
  --state->depth;
}

void ListenerList::Clear() {
  if (!state_) return;
  // A delivery still walking the old state then skips the rest.
  for (const auto& listener : state_->listeners) listener->owner = {};
  state_.reset();
}

}  // namespace cellworks
