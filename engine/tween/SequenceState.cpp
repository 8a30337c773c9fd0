/*
 * Stores tweens and callbacks as entries on one timeline and plays them by moving a playhead. Seek
 * turns a position over all loops into a loop number and a place within it, Play picks the entries
 * the playhead crosses, and Render drives each one. head_, loop_ and fresh_ carry the playhead
 * between calls, so a step depends on where the last one stopped. Entries can be added only before
 * the start.
 */
#include "engine/tween/SequenceState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Sums of times pick up rounding errors, so a position this close to an end counts as having
// reached it.
constexpr double kSlack = 1e-6;
}  // namespace

bool SequenceState::Editable(const char* what) {
  if (ended || started) {
    log::Error("Cannot {} {}: it has already {}", what, Describe(), ended ? "ended" : "started");
    return false;
  }
  return true;
}

bool SequenceState::Add(const std::shared_ptr<TweenState>& tween, double at) {
  if (!Editable("add a tween to")) return false;
  if (!tween || tween.get() == this || tween->ended || tween->started || tween->nested) {
    log::Error("Cannot add {} to {}: {}", tween ? tween->Describe() : "an empty tween", Describe(),
               !tween ? "there is no such tween"
               : tween.get() == this ? "a sequence cannot hold itself"
               : tween->ended        ? "it has ended"
               : tween->started      ? "it is already playing"
                                     : "it already belongs to a sequence");
    return false;
  }
  // An endless child would have no finite length to place on the timeline.
  if (tween->loops < 0) {
    log::Warning("{} loops endlessly inside {}; it plays one loop there", tween->Describe(), Describe());
    tween->loops = 1;
  }
  tween->nested = true;
  Entry entry;
  entry.tween = tween;
  // The delay becomes part of the entry's place, so Render can seek the child from 0.
  entry.at = std::max(0.0, at) + tween->delay;
  entry.length = tween->FullDuration();
  duration = std::max(duration, float(entry.at + entry.length));
  entries_.push_back(std::move(entry));
  return true;
}

bool SequenceState::AddCallback(Callback callback, double at) {
  if (!Editable("add a callback to")) return false;
  Entry entry;
  entry.callback = std::move(callback);
  entry.at = std::max(0.0, at);
  duration = std::max(duration, float(entry.at));
  entries_.push_back(std::move(entry));
  return true;
}

bool SequenceState::Extend(double seconds) {
  if (!Editable("add an interval to")) return false;
  duration += float(std::max(0.0, seconds));
  return true;
}

bool SequenceState::Prepend(double seconds) {
  if (!Editable("prepend an interval to")) return false;
  seconds = std::max(0.0, seconds);
  for (Entry& entry : entries_) entry.at += seconds;
  // The join point moves with the entries, so a later Join still meets the tween it belongs to.
  lastAppendAt += seconds;
  duration += float(seconds);
  return true;
}

void SequenceState::Seek(double position) {
  const double length = duration;
  int loop = 0;
  double local = length;
  // With length 2 and 3 loops, position 5 is loop 2 at 1. Position 6 would give loop 3, which does
  // not exist, so from the end onwards it becomes loop 2 at its full length.
  if (length > 0 && position < FullDuration() - kSlack) {
    position = std::max(0.0, position);
    loop = int(std::floor(position / length));
    local = position - loop * length;
  } else if (loops > 0) {
    loop = loops - 1;
  }
  auto headAt = [&](int l, double t) { return loopType == LoopType::Yoyo && l % 2 == 1 ? length - t : t; };
  // Loops passed over in one long step are still played to their ends, so their callbacks are not
  // lost.
  while (loop_ < loop && !ended) {
    Play(head_, headAt(loop_, length));
    ++loop_;
    // A yoyo turns round where it stands; the others start over from the start values.
    if (loopType != LoopType::Yoyo) {
      RewindChildren();
      head_ = 0;
      fresh_ = true;
    }
  }
  if (!ended) Play(head_, headAt(loop, local));
}

void SequenceState::Play(double from, double to) {
  // Normally an entry ending exactly at the old head is skipped: a callback at 1.0 fires on the
  // step from 0.9 to 1.0 and not again from 1.0 to 1.1. On a fresh start nothing has run yet, so
  // the edge counts and a callback at 0 fires.
  const bool inclusive = fresh_;
  fresh_ = false;
  head_ = to;
  // Only what the playhead passes over runs, so a later tween on the same property does not write its start value
  // over an earlier one that is still playing.
  if (to >= from) {
    // Testing ended on each pass stops the walk when a callback ends the sequence.
    for (size_t i = 0; i < entries_.size() && !ended; ++i) {
      Entry& e = entries_[i];
      const double end = e.at + e.length;
      if (e.at <= to && (end > from || (inclusive && end >= from))) Render(e, to - e.at, true);
    }
  } else {
    for (size_t i = entries_.size(); i-- > 0 && !ended;) {
      Entry& e = entries_[i];
      const double end = e.at + e.length;
      if (end >= to && (e.at < from || (inclusive && e.at <= from))) Render(e, to - e.at, false);
    }
  }
}

void SequenceState::Render(Entry& entry, double local, bool forward) {
  if (!entry.tween) {
    Fire(entry.callback, "sequence");
    return;
  }
  TweenState& child = *entry.tween;
  if (child.ended) return;
  child.Start();
  if (child.ended) return;
  // The playhead may have gone beyond the entry; clamping makes a child skipped over in one step
  // land on its end.
  local = std::clamp(local, 0.0, entry.length);
  child.Seek(local);
  child.Fire(child.onUpdate, "on-update");
  if (forward && local >= entry.length - kSlack && !child.completed && !child.ended) {
    child.completed = true;
    child.Fire(child.onComplete, "on-complete");
  }
}

void SequenceState::RewindChildren() {
  // Backwards, so that when several children drive one property, the start value of the earliest
  // added is written last and stands.
  for (size_t i = entries_.size(); i-- > 0;)
    if (entries_[i].tween && !entries_[i].tween->ended) entries_[i].tween->Rewind();
}

void SequenceState::Rewind() {
  RewindChildren();
  loop_ = 0;
  head_ = 0;
  fresh_ = true;
  completed = false;
}

void SequenceState::EndChildren() {
  for (Entry& entry : entries_)
    if (entry.tween) entry.tween->End(false);
}

}  // namespace engine
