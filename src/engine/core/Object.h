#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace cellworks {

using Action = std::function<void()>;

// Anything that can be weakly referred to and can own tweens, tasks, loads and subscriptions.
class Object {
 public:
  Object() = default;
  virtual ~Object() = default;
  // A copy is another object: it inherits nothing that refers to the original.
  Object(const Object& /*other*/) noexcept {}
  Object& operator=(const Object& /*other*/) noexcept { return *this; }

 protected:
  // Ends every reference and everything owned so far. New ones can be made afterwards.
  void EndLife() { life_.reset(); }

 private:
  friend class Owner;
  mutable std::shared_ptr<char> life_;
};

// Tells whether an object still lives. Whatever takes an `Owner` ends with it; pass `this` or a `Ref`.
class Owner {
 public:
  Owner() = default;
  Owner(const Object* object);                     // NOLINT(google-explicit-constructor)
  Owner(const Object& object) : Owner(&object) {}  // NOLINT(google-explicit-constructor)

  bool Alive() const { return !life_.expired(); }
  bool SameAs(const Owner& other) const {
    return !life_.owner_before(other.life_) && !other.life_.owner_before(life_);
  }

 private:
  std::weak_ptr<char> life_;
};

// An owner that can be emptied: `Clear` ends the subscriptions, tweens and tasks given to it so far.
class Subscriptions : public Object {
 public:
  void Clear() { EndLife(); }

  // Outlasts `Clear`.
  Owner Identity() const { return identity_; }

 private:
  Object identity_;
};

// Thrown on using an empty `Ref`. `Attempt` logs it, so only the step that needed the object is lost.
class MissingObject : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] void ThrowMissing(const std::type_info& pointerType);

// A weak reference, which reads as none once the object is gone. `T` may be declared ahead.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                 // NOLINT(google-explicit-constructor)
  Ref(T* object) : object_(object), owner_(object) {}    // NOLINT(google-explicit-constructor)
  Ref(T& object) : object_(&object), owner_(&object) {}  // NOLINT(google-explicit-constructor)
  template <class U>                                     // NOLINTNEXTLINE(google-explicit-constructor)
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
      : object_(other.Get()), owner_(other) {}

  T* Get() const { return owner_.Alive() ? object_ : nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!owner_.Alive()) ThrowMissing(typeid(T*));
    return *object_;
  }
  explicit operator bool() const { return owner_.Alive(); }
  operator Owner() const { return owner_; }  // NOLINT(google-explicit-constructor)

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

 private:
  T* object_ = nullptr;
  Owner owner_;
};

// Wraps a callback so that it is skipped once `owner` is gone.
template <class F>
auto Guard(Owner owner, F callback) {
  return [owner = std::move(owner), callback = std::move(callback)]<class... Args>(Args&&... args) mutable {
    if (owner.Alive()) callback(std::forward<Args>(args)...);
  };
}

// Empties the slot and then runs what it held, so the callback is free to fill the slot again.
template <class... Params, class... Args>
void RunOnce(std::function<void(Params...)>& slot, Args&&... args) {
  if (const auto callback = std::exchange(slot, nullptr)) callback(std::forward<Args>(args)...);
}

// Runs a copy of what the slot holds, so the callback is free to replace itself.
template <class... Params, class... Args>
void Run(const std::function<void(Params...)>& slot, Args&&... args) {
  if (const auto callback = slot) callback(std::forward<Args>(args)...);
}

void LogSkippedStep(const std::logic_error& error);

// Runs one step of game code. A missing object or an index out of range is logged and ends only that step.
template <class F>
void Attempt(F&& step) {
  try {
    std::forward<F>(step)();
  } catch (const std::logic_error& error) {
    LogSkippedStep(error);
  }
}

// Base of a service that exists once at a time and is reached from anywhere while it does.
template <class T>
class Service {
 public:
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  static bool Exists() { return instance_ != nullptr; }
  static T& Instance() {
    if (!instance_) ThrowMissing(typeid(T*));
    return static_cast<T&>(*instance_);
  }

 protected:
  Service() { instance_ = this; }
  ~Service() {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline Service* instance_ = nullptr;
};

}  // namespace cellworks
