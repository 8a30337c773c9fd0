#pragma once
// The settings and controls a Tween and a Sequence share. Every call is safe on a tween that has ended: setters
// do nothing, queries read as ended. Setters return the handle so they chain:
//   Tweens::Move(transform(), to, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenState.h"

namespace engine {

template <typename Self>
class TweenControls {
 public:
  Self& SetEase(Ease ease) {
    if (TweenState* s = Unstarted("an ease")) {
      s->ease = ease;
      s->curve.reset();
    }
    return self();
  }
  Self& SetEase(EasingCurve curve) { return SetEase(std::make_shared<const EasingCurve>(std::move(curve))); }
  // Shares one authored curve among many tweens.
  Self& SetEase(std::shared_ptr<const EasingCurve> curve) {
    if (TweenState* s = Unstarted("an ease")) s->curve = std::move(curve);
    return self();
  }
  Self& SetDelay(float seconds) {
    if (TweenState* s = Unstarted("a delay")) s->delay = seconds > 0 ? seconds : 0;
    return self();
  }
  // count -1 loops endlessly; 0 counts as 1.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    if (TweenState* s = Unstarted("loops")) {
      s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
      s->loopType = type;
    }
    return self();
  }
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true) {
    if (TweenState* s = Unstarted("relative")) s->relative = relative;
    return self();
  }
  // Real time goes on when the game is slowed or paused through the time scale.
  Self& SetUpdate(bool realTime) {
    if (TweenState* s = live()) s->realTime = realTime;
    return self();
  }

  Self& OnStart(std::function<void()> callback) { return Set(&TweenState::onStart, std::move(callback)); }
  Self& OnUpdate(std::function<void()> callback) { return Set(&TweenState::onUpdate, std::move(callback)); }
  Self& OnComplete(std::function<void()> callback) { return Set(&TweenState::onComplete, std::move(callback)); }
  // Fires whenever the tween ends: killed, completed, or its target destroyed.
  Self& OnKill(std::function<void()> callback) { return Set(&TweenState::onKill, std::move(callback)); }

  // complete: jump to the end value and fire on-complete first.
  void Kill(bool complete = false) {
    if (auto s = state_.lock(); s && !s->ended) s->End(complete);
  }
  void Complete() { Kill(true); }
  void Pause() {
    if (TweenState* s = live()) s->paused = true;
  }
  void Play() {
    if (TweenState* s = live()) s->paused = false;
  }

  bool IsActive() const { return live() != nullptr; }
  bool IsPlaying() const {
    TweenState* s = live();
    return s && !s->paused;
  }
  // Seconds played past the delay, and the length of all loops (infinite when endless).
  double Elapsed() const {
    TweenState* s = live();
    return s ? s->elapsed : 0;
  }
  double FullDuration() const {
    TweenState* s = live();
    return s ? s->FullDuration() : 0;
  }

  // `co_await tween.Await()` in a routine goes on once the tween has completed or was killed.
  WaitUntil Await() const {
    return WaitUntil{[state = state_] {
      auto s = state.lock();
      return !s || s->ended;
    }};
  }
  WaitUntil operator co_await() const { return Await(); }

  friend bool operator==(const TweenControls& a, const TweenControls& b) {
    return !a.state_.owner_before(b.state_) && !b.state_.owner_before(a.state_);
  }

 protected:
  TweenControls() = default;
  explicit TweenControls(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

  TweenState* live() const {
    TweenState* s = state_.lock().get();
    return s && !s->ended ? s : nullptr;
  }
  // Timing settings are read as the tween starts; changing them later would jump it.
  TweenState* Unstarted(const char* what) const {
    TweenState* s = live();
    if (s && s->started) {
      log::Warning("Cannot set {} on {}: it has already started", what, s->Describe());
      return nullptr;
    }
    return s;
  }

  std::weak_ptr<TweenState> state_;

 private:
  Self& self() { return static_cast<Self&>(*this); }
  Self& Set(TweenState::Callback TweenState::*slot, std::function<void()> callback) {
    if (TweenState* s = live()) s->*slot = std::move(callback);
    return self();
  }
};

}  // namespace engine
