#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace cellworks {

struct RunningTask;

// A step sequence: a coroutine that the frame loop resumes. It does nothing until it is started or awaited.
// Write it as a function that takes its arguments by value, never as a capturing lambda.
class [[nodiscard]] Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RunningTask* running = nullptr;
    std::exception_ptr error;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Task& operator=(Task&&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const { return false; }
  void await_suspend(Handle caller);
  void await_resume() const;

 private:
  friend class Scheduler;
  explicit Task(Handle handle) : handle_(handle) {}

  Handle handle_;
};

// What a task can wait for. The condition is tested once a frame, from the next frame on.
class [[nodiscard]] Wait {
 public:
  Wait(std::function<bool()> condition, bool alreadyOver)
      : condition_(std::move(condition)), alreadyOver_(alreadyOver) {}

  bool await_ready() const { return alreadyOver_; }
  void await_suspend(Task::Handle waiter);
  void await_resume() const {}

 private:
  std::function<bool()> condition_;
  bool alreadyOver_;
};

Wait NextFrame();
Wait Seconds(float seconds);
Wait RealSeconds(float seconds);
// Goes on at once when the condition already holds. Capture by reference or `this` only: g++ 12 destroys
// other captures of a lambda inside `co_await` twice.
Wait Until(std::function<bool()> condition);

// Runs `task` now, up to its first wait. It ends with `owner`; to stop it earlier, let a `Subscriptions` own
// it.
void StartTask(Owner owner, Task task);
// Runs `action` after `seconds` of game time, in a later frame at the earliest.
void After(Owner owner, float seconds, Action action);

// Resumes the started tasks, in starting order.
class Scheduler : public Service<Scheduler> {
 public:
  Scheduler();
  ~Scheduler();

  void Start(Owner owner, Task task);
  void Update();

 private:
  static void Resume(RunningTask& running);

  std::vector<std::unique_ptr<RunningTask>> tasks_;
};

}  // namespace cellworks
