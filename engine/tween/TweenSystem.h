#pragma once
// Runs every tween once per frame, after the routines, in the order the tweens were made: when several drive one
// property, the last made writes last. A tween dies with its target.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class TweenState;
class World;

class TweenSystem final : public System {
 public:
  TweenSystem() = default;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The world's tween system; logs an error and returns null when the world has none.
  static TweenSystem* Of(World& world);

  // Takes a new tween and binds it to `target` (null for none). It starts playing on the next update.
  Tween Add(std::shared_ptr<TweenState> tween, const Object* target);
  // Binds a tween that has no target yet (a sequence takes its first child's).
  void Bind(TweenState& tween, const Object* target);

  // Ends every tween bound to `target`, optionally at its end; returns how many ended.
  size_t Kill(const Object& target, bool complete = false);
  size_t KillAll(bool complete = false);
  bool IsTweening(const Object& target) const;
  // Tweens not yet ended, the ones inside sequences included.
  size_t activeCount() const;

  void AfterFrame(World& world) override;
  void OnObjectDestroyed(Object& object) override;

  // Called by a tween as it ends.
  void Release(TweenState& tween);

 private:
  size_t EndAll(std::vector<std::shared_ptr<TweenState>> tweens, bool complete);

  std::vector<std::shared_ptr<TweenState>> tweens_;  // in the order they were made
  std::unordered_map<const Object*, size_t> tweensPerTarget_;
  uint64_t lastId_ = 0;
  bool anyEnded_ = false;
};

}  // namespace engine
