#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

// One started routine: its host, its outermost coroutine, the innermost one to resume, and what it waits for.
struct RoutineState {
  enum class Wait { None, GameTime, RealTime, Frame, Routine, Condition };

  uint64_t id = 0;
  RoutineScheduler* scheduler = nullptr;
  Component* host = nullptr;
  Routine::Handle root;
  std::coroutine_handle<> leaf;
  Wait wait = Wait::None;
  double until = 0;
  uint64_t frame = 0;
  uint64_t awaited = 0;
  std::function<bool()> condition;
  std::vector<uint64_t> waiters;  // routines awaiting this one's end
  // What the last finished wait overshot by, so a chain of waits does not drift.
  double carryGame = 0, carryReal = 0;
  bool running = false;
  bool stopped = false;
  bool ended = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& host, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAllOn(const Component& host);
  void StopAll();
  bool IsRunning(uint64_t id) const;

  // Once per frame, after the per-frame steps: resumes every routine whose wait is over, in start order.
  void ResumeDue();
  size_t count() const { return liveCount_; }

  // Used by the waits.
  void WaitGame(RoutineState& state, double seconds);
  void WaitReal(RoutineState& state, double seconds);
  void WaitFrame(RoutineState& state);
  void WaitRoutine(RoutineState& state, uint64_t id);
  void WaitCondition(RoutineState& state, std::function<bool()> condition);

 private:
  bool Due(RoutineState& state) const;
  void Resume(RoutineState& state);
  void Step(RoutineState& state);
  void WakeWaiters();
  void Halt(RoutineState& state);
  void ReleaseHost(RoutineState& state);
  void End(RoutineState& state);
  RoutineState* Find(uint64_t id) const;
  void Compact();

  const Time& time_;
  std::vector<std::unique_ptr<RoutineState>> states_;  // in start order, so ids ascend
  uint64_t lastId_ = 0;
  size_t liveCount_ = 0;
  // While routines are resumed: the id whose turn it is, and the routines that ended during that turn.
  uint64_t turnId_ = 0;
  std::vector<uint64_t> endedThisTurn_;
};

}  // namespace engine
