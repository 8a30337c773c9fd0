/*
 * Runs coroutines on behalf of components, one step at a time. Start stores a record and runs the
 * first step at once; after that ResumeDue walks the records in id order, asks Due whether each
 * wait is over, and lets Resume and Step carry the routine to its next wait. Stopping, finishing
 * and throwing all lead to End, which destroys the coroutine. Ended records stay in states_ until
 * the pass closes with Compact, so loops by index and references higher up the stack stay good.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Slack in seconds for clock comparisons: a wait until 2.0 counts as over at 1.9999995, so
// rounding in the summed clock does not cost an extra frame.
constexpr double kTimeEpsilon = 1e-6;
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

// The first step runs before this returns, so a routine that never waits has already ended when
// the caller gets its handle. An invalid routine yields an empty handle.
RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
  if (!routine.valid()) return {};
  auto state = std::make_unique<RoutineState>();
  RoutineState& s = *state;
  s.id = ++lastId_;
  s.scheduler = this;
  s.host = &host;
  s.root = routine.Release();
  s.leaf = s.root;
  s.root.promise().state = &s;
  // Stored before the first step, because the body may look up its own id or start more routines.
  // The vector may then grow, but s stays valid since the record itself is on the heap.
  states_.push_back(std::move(state));
  ++liveCount_;
  ++host.routineCount_;
  const uint64_t id = s.id;
  Step(s);
  return {this, id};
}

// Binary search, which relies on ids ascending. An ended routine is still found until Compact
// removes it, so callers check the ended flag too.
RoutineState* RoutineScheduler::Find(uint64_t id) const {
  auto it = std::lower_bound(states_.begin(), states_.end(), id,
                             [](const std::unique_ptr<RoutineState>& s, uint64_t v) { return s->id < v; });
  return it != states_.end() && (*it)->id == id ? it->get() : nullptr;
}

// Id 0 stands for no routine, as Start hands out ids from 1. A routine that stopped itself reads
// as not running even while its last step finishes.
bool RoutineScheduler::IsRunning(uint64_t id) const {
  const RoutineState* s = id ? Find(id) : nullptr;
  return s && !s->ended && !s->stopped;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  RoutineState* s = handle.id() ? Find(handle.id()) : nullptr;
  if (s && !s->ended) Halt(*s);
}

void RoutineScheduler::StopAllOn(const Component& host) {
  if (host.routineCount_ == 0) return;
  // By index: ending a routine runs the destructors of its locals, which may start routines.
  for (size_t i = 0; i < states_.size(); ++i)
    if (RoutineState& s = *states_[i]; s.host == &host && !s.ended) Halt(s);
}

void RoutineScheduler::StopAll() {
  for (size_t i = 0; i < states_.size(); ++i)
    if (!states_[i]->ended) Halt(*states_[i]);
}

void RoutineScheduler::Halt(RoutineState& s) {
  s.stopped = true;
  // A routine that stops itself ends when its current step returns; its host may be gone by then.
  ReleaseHost(s);
  // A coroutine may be destroyed only while suspended, so a running one is left for Step to end.
  if (!s.running) End(s);
}

// Clearing the host makes a second call do nothing: Halt and End both come here, yet the host's
// count drops once.
void RoutineScheduler::ReleaseHost(RoutineState& s) {
  if (!s.host) return;
  --s.host->routineCount_;
  s.host = nullptr;
}

void RoutineScheduler::End(RoutineState& s) {
  // Set before the frame is destroyed, because destructors of its locals may call Stop or StopAll,
  // which skip ended routines.
  s.ended = true;
  s.condition = nullptr;
  if (s.root) {
    // Destroying the outermost frame destroys the nested routines it was awaiting.
    s.root.destroy();
    s.root = {};
    s.leaf = {};
  }
  --liveCount_;
  ReleaseHost(s);
  // Outside a turn there is nothing to queue: waiters find the routine gone when Due next checks
  // them.
  if (turnId_ && !s.waiters.empty()) endedThisTurn_.push_back(s.id);
}

void RoutineScheduler::Step(RoutineState& s) {
  s.running = true;
  s.leaf.resume();
  s.running = false;
  if (s.root.done()) {
    // The exception and the host's description are taken out first, since End destroys the promise
    // and lets go of the host.
    std::exception_ptr error = s.root.promise().exception;
    const Component* host = s.host;
    const std::string where = error && host ? "a routine on " + TypeName(typeid(*host)) + " of '" +
                                                  host->gameObject().path() + "'"
                                            : "a stopped routine";
    End(s);
    if (error) Guarded([&] { std::rethrow_exception(error); }, [&] { return where; });
  } else if (s.stopped) {
    End(s);
  }
}

bool RoutineScheduler::Due(RoutineState& s) const {
  switch (s.wait) {
    case RoutineState::Wait::None:
      return true;
    case RoutineState::Wait::GameTime:
      return time_.gameTime >= s.until - kTimeEpsilon;
    case RoutineState::Wait::RealTime:
      return time_.realTime >= s.until - kTimeEpsilon;
    case RoutineState::Wait::Frame:
      // Strictly later: a wait begun in frame 10 is still pending in that frame's pass and over in
      // frame 11.
      return time_.frame > s.frame;
    case RoutineState::Wait::Routine:
      return !IsRunning(s.awaited);
    case RoutineState::Wait::Condition: {
      bool ready = false;
      bool ok = Guarded([&] { ready = s.condition(); }, [&] { return std::string("a routine's wait condition"); });
      if (!ok) {
        // A condition that threw reports itself due, so that Resume sees the stopped flag and ends
        // the routine.
        s.stopped = true;
        return true;
      }
      return ready;
    }
  }
  return true;
}

void RoutineScheduler::ResumeDue() {
  // A load error leaves the pass early; the next pass must not see this one's turn.
  struct EndPass {
    RoutineScheduler& scheduler;
    ~EndPass() {
      scheduler.turnId_ = 0;
      scheduler.endedThisTurn_.clear();
    }
  } endPass{*this};
  // Routines started during this pass wait for the next one.
  const size_t count = states_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& s = *states_[i];
    if (s.ended || s.running || !Due(s)) continue;
    turnId_ = s.id;
    Resume(s);
    WakeWaiters();
  }
  Compact();
}

void RoutineScheduler::Resume(RoutineState& s) {
  if (s.stopped) {
    End(s);
    return;
  }
  // The overshoot is carried at most one frame, so very short waits cannot bank time.
  s.carryGame = s.carryReal = 0;
  if (s.wait == RoutineState::Wait::GameTime)
    s.carryGame = std::clamp(time_.gameTime - s.until, 0.0, double(time_.delta));
  else if (s.wait == RoutineState::Wait::RealTime)
    s.carryReal = std::clamp(time_.realTime - s.until, 0.0, double(time_.realDelta));
  // Cleared before the step, which sets the next wait itself. A step that suspends without setting
  // one is due again in the next pass.
  s.wait = RoutineState::Wait::None;
  s.condition = nullptr;
  Step(s);
}

// A routine awaiting one that ended goes on in the same frame: the ones after the current turn are reached by the
// pass itself, the ones before it are resumed here.
void RoutineScheduler::WakeWaiters() {
  // A resumed waiter may end as well and add its own id here, so a chain of awaiting routines
  // unwinds within one turn.
  while (!endedThisTurn_.empty()) {
    const uint64_t endedId = endedThisTurn_.back();
    endedThisTurn_.pop_back();
    RoutineState* ended = Find(endedId);
    if (!ended) continue;
    for (uint64_t waiterId : std::exchange(ended->waiters, {})) {
      // If routine 5 ends in its own turn, waiter 3 was already passed and is resumed here, while
      // waiter 8 is left to the pass.
      RoutineState* w = waiterId < turnId_ ? Find(waiterId) : nullptr;
      if (!w || w->ended || w->running || w->wait != RoutineState::Wait::Routine || w->awaited != endedId) continue;
      Resume(*w);
    }
  }
}

void RoutineScheduler::Compact() {
  std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) { return s->ended; });
}

void RoutineScheduler::WaitGame(RoutineState& s, double seconds) {
  s.wait = RoutineState::Wait::GameTime;
  // A wait due at 2.0 but resumed at 2.03 carries 0.03, so a following wait of 1 second ends at
  // 3.0, not 3.03.
  s.until = time_.gameTime + seconds - s.carryGame;
  s.carryGame = s.carryReal = 0;
}

void RoutineScheduler::WaitReal(RoutineState& s, double seconds) {
  s.wait = RoutineState::Wait::RealTime;
  s.until = time_.realTime + seconds - s.carryReal;
  s.carryGame = s.carryReal = 0;
}

void RoutineScheduler::WaitFrame(RoutineState& s) {
  s.wait = RoutineState::Wait::Frame;
  s.frame = time_.frame;
  s.carryGame = s.carryReal = 0;
}

void RoutineScheduler::WaitRoutine(RoutineState& s, uint64_t id) {
  s.wait = RoutineState::Wait::Routine;
  s.awaited = id;
  // A routine that has already ended gets no waiter entry; Due then finds the wait over in the
  // next pass.
  if (RoutineState* awaited = Find(id); awaited && !awaited->ended) awaited->waiters.push_back(s.id);
  s.carryGame = s.carryReal = 0;
}

void RoutineScheduler::WaitCondition(RoutineState& s, std::function<bool()> condition) {
  s.wait = RoutineState::Wait::Condition;
  s.condition = std::move(condition);
  s.carryGame = s.carryReal = 0;
}

}  // namespace engine
