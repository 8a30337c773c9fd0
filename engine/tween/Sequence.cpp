/*
 * Builds a timeline through a light handle that holds its state weakly. The tween-adding calls
 * meet in Place, which passes the child to SequenceState::Add and updates the join point and
 * target only if it was accepted; intervals and callbacks go to the state directly. Once the state
 * is gone, the calls do nothing and Duration gives 0.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceState.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence::Sequence(const std::shared_ptr<SequenceState>& state) : TweenControls(std::weak_ptr<TweenState>(state)) {}

SequenceState* Sequence::Editable() const {
  // Only ever made from a SequenceState, so the cast is known good.
  return static_cast<SequenceState*>(live());
}

Sequence& Sequence::Place(double at, const Tween& tween, bool setsJoinPoint) {
  SequenceState* sequence = Editable();
  std::shared_ptr<TweenState> child = tween.state_.lock();
  if (!sequence) return *this;
  if (!child || child->ended) {
    log::Error("Cannot add a tween that has ended (or never existed) to {}", sequence->Describe());
    return *this;
  }
  if (!sequence->Add(child, at)) return *this;
  // The slot's start is stored without the child's delay. Appending a tween with delay 0.2 to a
  // 0.5 second timeline plays it from 0.7, but a following Join is placed at 0.5 plus its own
  // delay.
  if (setsJoinPoint) sequence->lastAppendAt = at;
  // A sequence made without a target lives and dies with its first child's.
  if (!sequence->trackedTarget && sequence->system) sequence->system->Bind(*sequence, child->trackedTarget);
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  SequenceState* sequence = Editable();
  return Place(sequence ? sequence->duration : 0, tween, true);
}

Sequence& Sequence::Join(const Tween& tween) {
  SequenceState* sequence = Editable();
  return Place(sequence ? sequence->lastAppendAt : 0, tween, false);
}

Sequence& Sequence::Insert(float at, const Tween& tween) { return Place(at, tween, false); }

// The interval lengthens the timeline but leaves the join point, so a Join after it still lines up
// with the last appended tween.
Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceState* sequence = Editable()) sequence->Extend(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (SequenceState* sequence = Editable()) sequence->Prepend(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (SequenceState* sequence = Editable()) sequence->AddCallback(std::move(callback), sequence->duration);
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (SequenceState* sequence = Editable()) sequence->AddCallback(std::move(callback), at);
  return *this;
}

float Sequence::Duration() const {
  SequenceState* sequence = Editable();
  return sequence ? sequence->duration : 0;
}

}  // namespace engine
