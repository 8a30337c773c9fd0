/*
 * Carries one tween from delay through start and eased playback to its end. Update is the frame
 * path: Start captures the start values, Seek turns time into eased progress for Apply, and
 * reaching the full length leads through FinishPlaying to End. Callbacks may end the tween midway,
 * so ended is checked again after they run.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// Frame deltas are floats; without some slack a 1 s tween at 60 fps could need a 61st frame.
constexpr double kSlack = 1e-6;
}  // namespace

double TweenState::FullDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return double(duration) * std::max(loops, 1);
}

void TweenState::Update(double delta) {
  if (!started) {
    delayElapsed += delta;
    if (delayElapsed < delay - kSlack) return;
    // Time past the delay counts as play: a 0.5 s delay reached at 0.52 s starts 0.02 s in.
    delta = std::max(0.0, delayElapsed - delay);
    Start();
    if (ended) return;
  }
  elapsed += delta;
  const double full = FullDuration();
  const bool done = elapsed >= full - kSlack;
  Seek(done ? full : elapsed);
  Fire(onUpdate, "on-update");
  if (done && !ended) FinishPlaying();
}

void TweenState::Start() {
  if (started) return;
  started = true;
  // The full length of an endless tween is infinite, so without this Update would never finish one
  // that takes no time.
  if (loops < 0 && duration <= 0) {
    log::Warning("{} loops endlessly but takes no time; it plays once", Describe());
    loops = 1;
  }
  Capture();
  Fire(onStart, "on-start");
}

float TweenState::EasedAt(double fraction) const {
  const float t = float(fraction);
  return curve ? curve->Evaluate(t) : Evaluate(ease, t);
}

// With duration 2 and 3 loops, position 2.5 is loop 1, fraction 0.25; Yoyo eases 0.75 there,
// Incremental adds 1 to the eased value. The end is handled apart, as floor would give loop 3,
// fraction 0 instead of loop 2, fraction 1.
void TweenState::Seek(double position) {
  int loop = 0;
  double fraction = 1;
  if (duration <= 0 || position >= FullDuration() - kSlack) {
    loop = loops < 0 ? 0 : std::max(loops, 1) - 1;
  } else {
    position = std::max(0.0, position);
    loop = int(std::floor(position / duration));
    fraction = position / duration - loop;
  }
  const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  const float eased = EasedAt(backwards ? 1 - fraction : fraction);
  Apply(loopType == LoopType::Incremental ? float(loop) + eased : eased);
}

void TweenState::Rewind() {
  // Before Start no start values have been captured, so there is nothing to go back to.
  if (started) Apply(0);
  completed = false;
}

void TweenState::FinishPlaying() {
  completed = true;
  Fire(onComplete, "on-complete");
  End(false);
}

void TweenState::End(bool complete) {
  if (ended) return;
  // FinishPlaying sets completed first, so on-complete does not fire twice. Start covers a tween
  // still in its delay. An endless one with duration 1 at elapsed 2.5 gets 3 loops and seeks to 3.
  if (complete && !completed) {
    Guarded(
        [&] {
          Start();
          if (ended) return;
          // An endless tween completes at the end of the loop it is in.
          if (loops < 0) loops = duration > 0 ? int(std::floor(elapsed / duration)) + 1 : 1;
          Seek(FullDuration());
        },
        [&] { return "completing " + Describe(); });
    if (ended) return;
    completed = true;
    Fire(onComplete, "on-complete");
    if (ended) return;
  }
  // Set before the calls below, so an on-kill callback that kills this tween again returns at the
  // top.
  ended = true;
  if (system) system->Release(*this);
  EndChildren();
  Fire(onKill, "on-kill");
}

bool TweenState::Fire(const Callback& callback, const char* what) {
  if (!callback) return true;
  // A copy, so a callback that replaces itself does not pull the code out from under its own feet.
  Callback call = callback;
  return Guarded(call, [&] { return std::string("the ") + what + " callback of " + Describe(); });
}

std::string TweenState::Describe() const {
  std::string out = "tween #" + std::to_string(id);
  const Object* object = target.object();
  if (auto* go = dynamic_cast<const GameObject*>(object)) {
    out += " on '" + go->path() + "'";
  } else if (auto* component = dynamic_cast<const Component*>(object)) {
    out += " on " + TypeName(typeid(*component)) + " of '" + component->gameObject().path() + "'";
  }
  return out;
}

}  // namespace engine
