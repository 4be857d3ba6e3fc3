/*
 * Runs coroutines in steps from the frame loop. `Start` resumes a new task until it waits, which
 * stores a condition in its `RunningTask`; `Update` tests that condition in later frames and
 * resumes the innermost coroutine once it holds. A `Scheduler` must exist before `StartTask` or
 * `After` is called.
 */
#include "engine/core/Task.h"

#include "engine/core/Time.h"

namespace cellworks {

struct RunningTask {
  Owner owner;
  Task task;
  // The task and those that it awaits, innermost last.
  std::vector<Task::Handle> stack;
  // Set while the task waits, empty while it may go on.
  std::function<bool()> condition;
  int64_t waitingSince = 0;

  bool Over() const { return stack.empty() || !owner.Alive(); }
};

namespace {

// A sum of float frame times may fall just short of the whole number of frames that was meant.
constexpr double kTimeTolerance = 1e-5;

Wait WaitOn(double (*clock)(), float seconds) {
  // A wait of 0.5 begun at 10 ends once the clock reads 10.49999.
  return {[clock, end = clock() + seconds - kTimeTolerance] { return clock() >= end; }, false};
}

Task RunAfter(float seconds, Action action) {
  co_await Seconds(seconds);
  Run(action);
}

}  // namespace

void Task::await_suspend(Handle caller) {
  // Does not resume the inner coroutine; the loop in `Resume` finds it on top of the stack.
  handle_.promise().running = caller.promise().running;
  caller.promise().running->stack.push_back(handle_);
}

void Task::await_resume() const {
  if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void Wait::await_suspend(Task::Handle waiter) {
  RunningTask& running = *waiter.promise().running;
  running.condition = std::move(condition_);
  running.waitingSince = Time::Frame();
}

Wait NextFrame() {
  return {[] { return true; }, false};
}

Wait Seconds(float seconds) {
  return WaitOn(Time::Now, seconds);
}
Wait RealSeconds(float seconds) {
  return WaitOn(Time::RealNow, seconds);
}

Wait Until(std::function<bool()> condition) {
  const bool holds = condition();
  return {std::move(condition), holds};
}

void StartTask(Owner owner, Task task) {
  Scheduler::Instance().Start(std::move(owner), std::move(task));
}

void After(Owner owner, float seconds, Action action) {
  StartTask(std::move(owner), RunAfter(seconds, std::move(action)));
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::Start(Owner owner, Task task) {
  // Read before the move below, which leaves `task.handle_` null.
  const Task::Handle handle = task.handle_;
  // Allocated separately, so the promise's pointer stays valid when `tasks_` grows.
  RunningTask& running = *tasks_.emplace_back(new RunningTask{std::move(owner), std::move(task), {handle}});
  handle.promise().running = &running;
  Attempt([&] { Resume(running); });
}

void Scheduler::Resume(RunningTask& running) {
  // An awaited task is pushed and runs next; a finished one is popped and its caller goes on. A
  // new condition or a dead owner stops the loop.
  while (!running.Over() && !running.condition) {
    const Task::Handle innermost = running.stack.back();
    innermost.resume();
    if (innermost.done()) running.stack.pop_back();
  }
  // Rethrows what ended the outermost coroutine, so that the caller of `Resume` can log it.
  if (running.stack.empty()) running.task.await_resume();
}

void Scheduler::Update() {
  // By index: a task may start others.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    RunningTask& running = *tasks_[i];
    // A wait begun in this frame is not tested until a later one, which is what makes `NextFrame`
    // wait.
    if (running.Over() || running.waitingSince == Time::Frame()) continue;
    try {
      if (!running.condition()) continue;
      // Left set, it would stop `Resume` at once.
      running.condition = nullptr;
      Resume(running);
    } catch (const std::logic_error& error) {
      LogSkippedStep(error);
      // An empty stack marks the task as over, so the sweep below removes it.
      running.stack.clear();
    }
  }
  std::erase_if(tasks_, [](const auto& running) { return running->Over(); });
}

}  // namespace cellworks
