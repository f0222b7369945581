#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class RoutineScheduler;

/// What a suspended routine waits for.
enum class RoutineWait { None, NextFrame, ScaledSeconds, RealSeconds, Until, EndOfFrame, Routine };

/// Names a started routine. Stopping a finished or stopped routine is harmless.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

/// A timed routine: a coroutine that `co_await`s frames, seconds, conditions or other routines.
/// Parameters of a routine are taken by value (it outlives the caller's frame).
class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    std::function<bool()> predicate;
    uint64_t waitedRoutine = 0;
    uint64_t id = 0;
    ObjectId owner{};

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, {}); }

  /// `co_await Child()` starts the child on the same owner and waits until it finishes.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  Handle handle_{};
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  double amount = 0;
  std::function<bool()> predicate;
  uint64_t routine = 0;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resume on the next frame.
inline detail::WaitAwaiter NextFrame() { return {RoutineWait::NextFrame, 0, {}, 0}; }
/// Resume once `seconds` of scaled game time have passed (stretches when the time scale drops).
inline detail::WaitAwaiter Seconds(double seconds) { return {RoutineWait::ScaledSeconds, seconds, {}, 0}; }
/// Resume once `seconds` of real time have passed, whatever the time scale.
inline detail::WaitAwaiter RealSeconds(double seconds) { return {RoutineWait::RealSeconds, seconds, {}, 0}; }
/// Resume on the first frame (after this one) on which the condition holds.
inline detail::WaitAwaiter Until(std::function<bool()> condition) {
  return {RoutineWait::Until, 0, std::move(condition), 0};
}
/// Resume after this frame has rendered.
inline detail::WaitAwaiter EndOfFrame() { return {RoutineWait::EndOfFrame, 0, {}, 0}; }
/// Resume once another started routine has finished or was stopped.
inline detail::WaitAwaiter WaitFor(RoutineHandle other) { return {RoutineWait::Routine, 0, {}, other.id}; }

}  // namespace engine
