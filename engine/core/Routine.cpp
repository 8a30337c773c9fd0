/*
 * Passes control between coroutines and the scheduler at each co_await. A started routine and
 * those nested in it share one RoutineState, whose leaf names the coroutine to resume. Nesting
 * moves leaf to the child, finishing moves it back to the parent.
 */
#include "engine/core/Routine.h"

#include <cassert>

#include "engine/core/RoutineScheduler.h"

namespace engine {

namespace {
RoutineState& StateOf(Routine::Handle waiting) {
  assert(waiting.promise().state && "a routine must be started on a host before it can wait");
  return *waiting.promise().state;
}
}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  auto& promise = finished.promise();
  if (promise.continuation) {
    if (promise.state) promise.state->leaf = promise.continuation;
    return promise.continuation;
  }
  // With no parent to continue, control returns to whoever resumed this coroutine.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  child.state = parent.promise().state;
  child.continuation = parent;
  if (child.state) child.state->leaf = handle_;
  // Returning the handle starts the child at once, without waiting for a frame.
  return handle_;
}

bool RoutineHandle::running() const { return scheduler_ && scheduler_->IsRunning(id_); }

void RoutineHandle::await_suspend(Routine::Handle waiting) const noexcept {
  RoutineState& state = StateOf(waiting);
  state.leaf = waiting;
  // scheduler_ is non-null here, because await_ready lets the wait suspend only when running() is
  // true.
  scheduler_->WaitRoutine(state, id_);
}

// Each wait also records which coroutine to resume: a nested routine may be the one waiting.
void WaitSeconds::await_suspend(Routine::Handle waiting) const noexcept {
  RoutineState& state = StateOf(waiting);
  state.leaf = waiting;
  state.scheduler->WaitGame(state, seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle waiting) const noexcept {
  RoutineState& state = StateOf(waiting);
  state.leaf = waiting;
  state.scheduler->WaitReal(state, seconds);
}

void NextFrame::await_suspend(Routine::Handle waiting) const noexcept {
  RoutineState& state = StateOf(waiting);
  state.leaf = waiting;
  state.scheduler->WaitFrame(state);
}

void WaitUntil::await_suspend(Routine::Handle waiting) noexcept {
  RoutineState& state = StateOf(waiting);
  state.leaf = waiting;
  // The condition can be moved out because await_ready has already called it and await_resume does
  // not use it.
  state.scheduler->WaitCondition(state, std::move(condition));
}

}  // namespace engine
