#pragma once
// A timeline of tweens, intervals and callbacks that plays, loops and ends as one tween:
//   Tweens::NewSequence(gameObject())
//       .Append(Tweens::Scale(transform(), 1.2f, 0.1f))
//       .Append(Tweens::Scale(transform(), 1.0f, 0.1f))
//       .AppendCallback([this] { Settle(); });
// Build it before it starts (on the first tween update after it was made), and set up each tween before adding it:
// its delay and loops fix its place on the timeline. Killing the sequence kills what it holds.
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"

namespace engine {

class SequenceState;

class Sequence final : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(const std::shared_ptr<SequenceState>& state);

  // After everything placed so far.
  Sequence& Append(const Tween& tween);
  // At the same time as the last appended tween.
  Sequence& Join(const Tween& tween);
  // At `at` seconds, whatever else is there.
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Pushes everything placed so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

  // One loop of the timeline, in seconds.
  float Duration() const;

  // A sequence goes wherever a tween does, into another sequence too.
  operator Tween() const { return Tween(state_); }

 private:
  SequenceState* Editable() const;
  Sequence& Place(double at, const Tween& tween, bool setsJoinPoint);
};

}  // namespace engine
