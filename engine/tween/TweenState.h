#pragma once
// What the tween system keeps for one tween. Game code holds a Tween handle, never this.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EasingCurve.h"

namespace engine {

class TweenSystem;

enum class LoopType {
  Restart,      // every loop plays from the start value again
  Yoyo,         // every other loop plays backwards
  Incremental,  // every loop goes on from where the last one ended
};

class TweenState {
 public:
  using Callback = std::function<void()>;

  TweenState() = default;
  virtual ~TweenState() = default;
  TweenState(const TweenState&) = delete;
  TweenState& operator=(const TweenState&) = delete;

  // Settings, fixed once the tween has started.
  float duration = 0;  // of one loop
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  // Eased motion by default, so things settle instead of stopping dead.
  Ease ease = Ease::OutQuad;
  std::shared_ptr<const EasingCurve> curve;
  bool relative = false;
  bool realTime = false;
  bool paused = false;
  Callback onStart, onUpdate, onComplete, onKill;

  // Bookkeeping, owned by the system.
  uint64_t id = 0;
  TweenSystem* system = nullptr;
  Handle<Object> target;
  const Object* trackedTarget = nullptr;  // the key the system counts this tween under
  bool nested = false;                    // driven by a sequence instead of the system

  // Progress.
  double delayElapsed = 0;
  double elapsed = 0;  // past the delay
  bool started = false;
  bool completed = false;  // reached its end (inside a sequence: in the current loop of it)
  bool ended = false;      // completed or killed: the handle reads as inactive from now on

  double FullDuration() const;
  // Once per frame for a tween the system drives: waits out the delay, moves, completes.
  void Update(double delta);
  // Reads the start values and fires on-start.
  void Start();
  // Puts the tween at `position` seconds past its delay, clamped to its length.
  virtual void Seek(double position);
  // Back to the start values, ready to play again (a restarting sequence rewinds its children).
  virtual void Rewind();
  // Ends the tween: optionally at its end value with on-complete first; on-kill always fires.
  void End(bool complete);
  // The tween's end has been reached: on-complete, then the end.
  void FinishPlaying();

  bool Fire(const Callback& callback, const char* what);
  std::string Describe() const;

 protected:
  virtual void Capture() {}
  // `progress` is the eased position in the current loop, plus the loops already done for incremental loops.
  virtual void Apply(float /*progress*/) {}
  virtual void EndChildren() {}
  float EasedAt(double fraction) const;
};

}  // namespace engine
