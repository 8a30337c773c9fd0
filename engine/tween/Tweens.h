#pragma once
// Shortcuts that make tweens on scene objects, transforms and UI elements. Each finds the tween system through the
// target's world and binds the tween to the target, so destroying the target kills it. Every duration is in
// seconds; a tween starts on the first tween update after it was made.
#include <cstddef>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <utility>

#include "engine/render/Color.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Object;
class RectTransform;
class Transform;
class World;

class Tweens {
 public:
  // Any float, vec2, vec3, quat or Color reached through a getter (read as the tween starts) and a setter.
  template <typename T, typename Getter, typename Setter>
  static Tween To(Object& target, Getter&& getter, Setter&& setter, T end, float duration) {
    static_assert(TweenValue<T>::supported, "tweens drive float, vec2, vec3, quat and Color values");
    return Make(target,
                std::make_shared<PropertyTween<T>>(std::function<T()>(std::forward<Getter>(getter)),
                                                   std::function<void(T)>(std::forward<Setter>(setter)), end),
                duration);
  }
  // A float property of a component, a slider's value for instance.
  static Tween Float(Object& target, std::function<float()> getter, std::function<void(float)> setter, float end,
                     float duration) {
    return To(target, std::move(getter), std::move(setter), end, duration);
  }

  // Transforms. Moves, rotations and scales are bound to the transform's scene object.
  static Tween Move(Transform& transform, glm::vec3 to, float duration);
  static Tween MoveX(Transform& transform, float x, float duration);
  static Tween MoveY(Transform& transform, float y, float duration);
  static Tween MoveLocal(Transform& transform, glm::vec3 to, float duration);
  // Euler angles in degrees. SetRelative adds them to the start rotation; the angles then run like FastBeyond360.
  static Tween Rotate(Transform& transform, glm::vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& transform, glm::vec3 euler, float duration,
                           RotateMode mode = RotateMode::Fast);
  static Tween Scale(Transform& transform, glm::vec3 to, float duration);
  static Tween Scale(Transform& transform, float to, float duration);

  // Decaying swings around the start value that end where they began: `vibrato` half swings, the ones against
  // the punch scaled by `elasticity` (0 never goes back past the start, 1 swings as far back as forth).
  static Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);
  static Tween PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1);
  // Jitter through `vibrato` random points within `strength` (per axis), fading out, ending where it began.
  // Drawn from the world's random source, so a seeded run shakes the same way every time.
  static Tween ShakeScale(Transform& transform, glm::vec3 strength, float duration, int vibrato = 10);
  static Tween ShakePosition(Transform& transform, glm::vec3 strength, float duration, int vibrato = 10);

  // UI. Rect moves are bound to the rect's scene object, like transform tweens, so killing the tweens of the
  // object (or its transform, or its rect) stops both kinds; fades and colours are bound to their component.
  static Tween AnchoredMove(RectTransform& rect, glm::vec2 to, float duration);
  static Tween SizeDelta(RectTransform& rect, glm::vec2 to, float duration);
  static Tween Fade(Graphic& graphic, float alpha, float duration);
  static Tween Fade(CanvasGroup& group, float alpha, float duration);
  static Tween Color(Graphic& graphic, engine::Color to, float duration);

  // An empty sequence bound to `target`, or to the first tween appended to it.
  static Sequence NewSequence(Object& target);
  static Sequence NewSequence(World& world);

  // Ends every tween bound to the target (for a transform: to its scene object); returns how many.
  static size_t Kill(const Object& target, bool complete = false);
  static size_t Kill(const Transform& transform, bool complete = false);
  static size_t Kill(const RectTransform& rect, bool complete = false);
  static bool IsTweening(const Object& target);

  // Takes a tween made by hand and binds it to `target`.
  static Tween Make(Object& target, std::shared_ptr<TweenState> tween, float duration);
};

}  // namespace engine
