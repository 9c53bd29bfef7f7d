#pragma once
// Timed sequences: C++20 coroutines owned by a component, written as the steps
// they implement:
//
//   Sequence Countdown() {
//     count_txt->setText("3");
//     co_await Wait(1.0f);         // scaled seconds
//     co_await WaitRealtime(2.0f); // real seconds, ignores the time scale
//     co_await NextFrame();
//     co_await OtherSteps();       // a nested sequence runs to its end first
//   }
//   StartSequence(Countdown());
//
// A wait never ends in the frame it was issued; a wait shorter than a frame
// ends at the next frame. Deactivating the owner's object ends its sequences.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {
enum class WaitClock { NextFrame, Scaled, Real };
// Parks `leaf` until the wait is over; the scheduler resumes it then.
void SuspendSequence(std::uint64_t task, std::coroutine_handle<> leaf, WaitClock clock,
                     double seconds);
}  // namespace engine

class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using CoroutineHandle = std::coroutine_handle<promise_type>;

  struct promise_type {
    std::uint64_t task = 0;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(CoroutineHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(CoroutineHandle h) noexcept {
        std::coroutine_handle<> next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  // The scheduler takes the coroutine over when the sequence is started.
  CoroutineHandle Release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence from another runs it inside the same started sequence.
  class NestedAwaiter;
  NestedAwaiter operator co_await() &&;

 private:
  explicit Sequence(CoroutineHandle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  CoroutineHandle handle_;
};

class Sequence::NestedAwaiter {
 public:
  explicit NestedAwaiter(Sequence child) : child_(std::move(child)) {}
  bool await_ready() const noexcept { return !child_.handle_ || child_.handle_.done(); }
  template <class Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) noexcept {
    child_.handle_.promise().task = parent.promise().task;
    child_.handle_.promise().continuation = parent;
    return child_.handle_;
  }
  void await_resume() const {
    if (child_.handle_ && child_.handle_.promise().error)
      std::rethrow_exception(child_.handle_.promise().error);
  }

 private:
  Sequence child_;
};

inline Sequence::NestedAwaiter Sequence::operator co_await() && {
  return NestedAwaiter(std::move(*this));
}

// Identifies one started sequence, to stop it or ask whether it still runs.
struct SequenceHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace engine {
class WaitAwaiter {
 public:
  WaitAwaiter(WaitClock clock, double seconds) : clock_(clock), seconds_(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::CoroutineHandle leaf) const {
    SuspendSequence(leaf.promise().task, leaf, clock_, seconds_);
  }
  void await_resume() const noexcept {}

 private:
  WaitClock clock_;
  double seconds_;
};
}  // namespace engine

// Waits `seconds` of scaled game time (never ends while the time scale is 0).
inline engine::WaitAwaiter Wait(float seconds) {
  return {engine::WaitClock::Scaled, seconds};
}
// Waits `seconds` of real time, whatever the time scale.
inline engine::WaitAwaiter WaitRealtime(float seconds) {
  return {engine::WaitClock::Real, seconds};
}
// Waits until the next frame.
inline engine::WaitAwaiter NextFrame() { return {engine::WaitClock::NextFrame, 0.0}; }
