#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenState.h"

namespace engine {

TweenSystem* TweenSystem::Of(World& world) {
  auto* system = world.GetSystem<TweenSystem>();
  if (!system) log::Error("This world has no TweenSystem; add one with world.AddSystem<TweenSystem>() first");
  return system;
}

Tween TweenSystem::Add(std::shared_ptr<TweenState> tween, const Object* target) {
  assert(tween && !tween->system);
  tween->id = ++lastId_;
  tween->system = this;
  Bind(*tween, target);
  tweens_.push_back(tween);
  return Tween(tween);
}

void TweenSystem::Bind(TweenState& tween, const Object* target) {
  if (!target || tween.trackedTarget || tween.ended) return;
  tween.target = Handle<Object>(target);
  tween.trackedTarget = target;
  ++tweensPerTarget_[target];
}

void TweenSystem::Release(TweenState& tween) {
  anyEnded_ = true;
  if (!tween.trackedTarget) return;
  if (auto it = tweensPerTarget_.find(tween.trackedTarget); it != tweensPerTarget_.end() && --it->second == 0)
    tweensPerTarget_.erase(it);
  tween.trackedTarget = nullptr;
}

size_t TweenSystem::EndAll(std::vector<std::shared_ptr<TweenState>> tweens, bool complete) {
  // Sequences before the tweens inside them, so a completing sequence plays its children out to their ends.
  std::stable_partition(tweens.begin(), tweens.end(), [](auto& t) { return !t->nested; });
  size_t count = 0;
  for (auto& tween : tweens)
    if (!tween->ended) {
      tween->End(complete);
      ++count;
    }
  return count;
}

size_t TweenSystem::Kill(const Object& target, bool complete) {
  if (!tweensPerTarget_.contains(&target)) return 0;
  std::vector<std::shared_ptr<TweenState>> bound;
  for (auto& tween : tweens_)
    if (!tween->ended && tween->trackedTarget == &target) bound.push_back(tween);
  return EndAll(std::move(bound), complete);
}

size_t TweenSystem::KillAll(bool complete) {
  std::vector<std::shared_ptr<TweenState>> live;
  for (auto& tween : tweens_)
    if (!tween->ended) live.push_back(tween);
  return EndAll(std::move(live), complete);
}

bool TweenSystem::IsTweening(const Object& target) const { return tweensPerTarget_.contains(&target); }

size_t TweenSystem::activeCount() const {
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->ended; }));
}

void TweenSystem::AfterFrame(World& world) {
  // Tweens made during this walk play from the next frame on.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // The state itself stays put even if a callback makes tweens and the list grows.
    TweenState& tween = *tweens_[i];
    if (tween.ended || tween.nested || tween.paused) continue;
    if (tween.trackedTarget && !tween.target.alive()) {
      tween.End(false);
      continue;
    }
    const double delta = tween.realTime ? world.time.realDelta : world.time.delta;
    // A value that cannot be read or written would fail every frame: such a tween is killed.
    if (!Guarded([&] { tween.Update(delta); }, [&] { return "updating " + tween.Describe(); })) tween.End(false);
  }
  if (anyEnded_) {
    std::erase_if(tweens_, [](auto& t) { return t->ended; });
    anyEnded_ = false;
  }
}

void TweenSystem::OnObjectDestroyed(Object& object) { Kill(object, false); }

}  // namespace engine
