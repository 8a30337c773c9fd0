#pragma once
// Step routines: C++20 coroutines that run across frames. A routine is started on a host component; its first
// segment runs at once, up to its first wait, and the rest resumes once per frame after the per-frame steps.
//
//   Routine Blink(Image& image) {
//     for (int i = 0; i < 3; ++i) { image.SetVisible(false); co_await WaitSeconds(0.1); image.SetVisible(true); }
//   }
//   host.StartRoutine(Blink(image));
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;         // the started routine this one runs inside
    std::coroutine_handle<> continuation;  // the routine awaiting this one as a nested step
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return bool(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // `co_await Other()` runs Other as a nested step of this routine and goes on when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
  }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Refers to a started routine; stopping or awaiting an ended one is safe.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineScheduler* scheduler, uint64_t id) : scheduler_(scheduler), id_(id) {}

  bool running() const;
  uint64_t id() const { return id_; }
  explicit operator bool() const { return running(); }

  // `co_await handle` waits until that routine has ended (or was stopped).
  bool await_ready() const noexcept { return !running(); }
  void await_suspend(Routine::Handle waiting) const noexcept;
  void await_resume() const noexcept {}

 private:
  RoutineScheduler* scheduler_ = nullptr;
  uint64_t id_ = 0;
};

// Waits; each resumes on the first frame at which the wait is over.
struct WaitSeconds {  // game seconds, scaled by the time scale
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {  // real seconds, not scaled
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {  // always the next frame
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiting) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {  // checked once per frame
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle waiting) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
