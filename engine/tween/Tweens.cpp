/*
 * Builds tweens from a getter, a setter and an end value, or from a shape of offsets around the
 * current value, and hands them to the target's tween system. Nearly all the shortcuts end in
 * Make, which sets the duration and registers the state; sequences register themselves directly.
 * The lambdas hold checked handles instead of references, so each read or write first tests that
 * its object still exists. Without a tween system the shortcuts return an empty handle, on which
 * later calls do nothing.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/OffsetTween.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/SequenceState.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The setters find the transform through a checked handle: the tween dies with the object, but a setter that
// outlived it by a frame must not write to freed memory.
using TransformGet = glm::vec3 (Transform::*)() const;
using TransformSet = void (Transform::*)(glm::vec3);

// The member pointers choose which property is driven, so position, local position and scale share
// one body. The getter's zero vector is only a fallback for an object that is gone.
Tween Vec3Tween(Transform& transform, TransformGet get, TransformSet set, glm::vec3 to, float duration) {
  Handle<GameObject> object(transform.gameObject());
  return Tweens::To(
      transform.gameObject(), [object, get] { return object ? (object->transform().*get)() : glm::vec3(0); },
      [object, set](glm::vec3 v) {
        if (object) (object->transform().*set)(v);
      },
      to, duration);
}

// The setter reads the whole position again on every write and replaces one component. That lets
// MoveX and MoveY run together on one transform, and leaves other changes to the remaining axes
// intact.
Tween AxisMove(Transform& transform, int axis, float to, float duration) {
  Handle<GameObject> object(transform.gameObject());
  return Tweens::To(
      transform.gameObject(), [object, axis] { return object ? object->transform().position()[axis] : 0.f; },
      [object, axis](float v) {
        if (!object) return;
        glm::vec3 p = object->transform().position();
        p[axis] = v;
        object->transform().SetPosition(p);
      },
      to, duration);
}

// The sine gives `vibrato` half swings over t from 0 to 1, and the factor 1 - t shrinks them to
// nothing at the end. With vibrato 10 and elasticity 0.5, t = 0.05 gives 0.95 of the punch, and t
// = 0.15 swings back by 0.5 * 0.85 = 0.425 of it.
glm::vec3 PunchAt(glm::vec3 punch, int vibrato, float elasticity, float t) {
  const float swing = std::sin(std::numbers::pi_v<float> * float(vibrato) * t);
  return punch * (swing >= 0 ? swing : swing * elasticity) * (1 - t);
}

// Random points within `strength`, fading to nothing; the first and last are the rest position.
std::vector<glm::vec3> ShakePoints(Random& random, glm::vec3 strength, int vibrato) {
  // Vibrato 10 gives count 11 and 12 points: indices 0 and 11 stay zero, and the fade falls from
  // 10/11 at index 1 to 1/11 at index 10. The lower bound of 1 keeps at least three points, which
  // ShakeAt relies on for its size() - 2.
  const int count = std::max(vibrato, 1) + 1;
  std::vector<glm::vec3> points(size_t(count) + 1, glm::vec3(0));
  for (int i = 1; i < count; ++i) {
    const float fade = 1 - float(i) / float(count);
    points[size_t(i)] = random.OnUnitSphere() * strength * fade;
  }
  return points;
}

// Interpolates linearly between neighbouring points. With 12 points, t = 0.5 gives x = 5.5,
// halfway from point 5 to point 6. The clamp matters because an ease may overshoot 0 to 1, and the
// cap on i keeps i + 1 in range at t = 1, where the result is exactly the last point.
glm::vec3 ShakeAt(const std::vector<glm::vec3>& points, float t) {
  const float x = std::clamp(t, 0.f, 1.f) * float(points.size() - 1);
  const size_t i = std::min(size_t(x), points.size() - 2);
  return points[i] + (points[i + 1] - points[i]) * (x - float(i));
}

// Works like Vec3Tween but takes a shape instead of an end value: a function from progress to an
// offset, zero at both ends for punches and shakes.
Tween Offset(Transform& transform, TransformGet get, TransformSet set, OffsetTween::Shape shape, float duration) {
  Handle<GameObject> object(transform.gameObject());
  return Tweens::Make(transform.gameObject(),
                      std::make_shared<OffsetTween>(
                          [object, get] { return object ? (object->transform().*get)() : glm::vec3(0); },
                          [object, set](glm::vec3 v) {
                            if (object) (object->transform().*set)(v);
                          },
                          std::move(shape)),
                      duration);
}

}  // namespace

// The duration must be in place before the tween can update. A negative one becomes 0, which makes
// Seek go straight to the end, so the tween completes on its first update once any delay is over.
Tween Tweens::Make(Object& target, std::shared_ptr<TweenState> tween, float duration) {
  TweenSystem* system = TweenSystem::Of(target.world());
  if (!system) return Tween();
  tween->duration = std::max(duration, 0.f);
  return system->Add(std::move(tween), &target);
}

Tween Tweens::Move(Transform& transform, glm::vec3 to, float duration) {
  return Vec3Tween(transform, &Transform::position, &Transform::SetPosition, to, duration);
}

Tween Tweens::MoveX(Transform& transform, float x, float duration) { return AxisMove(transform, 0, x, duration); }

Tween Tweens::MoveY(Transform& transform, float y, float duration) { return AxisMove(transform, 1, y, duration); }

Tween Tweens::MoveLocal(Transform& transform, glm::vec3 to, float duration) {
  return Vec3Tween(transform, &Transform::localPosition, &Transform::SetLocalPosition, to, duration);
}

// Rotate and LocalRotate differ only in the last constructor argument, false here and true there.
Tween Tweens::Rotate(Transform& transform, glm::vec3 euler, float duration, RotateMode mode) {
  return Make(transform.gameObject(),
              std::make_shared<RotationTween>(transform.gameObject().handle(), euler, mode, false), duration);
}

Tween Tweens::LocalRotate(Transform& transform, glm::vec3 euler, float duration, RotateMode mode) {
  return Make(transform.gameObject(),
              std::make_shared<RotationTween>(transform.gameObject().handle(), euler, mode, true), duration);
}

Tween Tweens::Scale(Transform& transform, glm::vec3 to, float duration) {
  return Vec3Tween(transform, &Transform::localScale, &Transform::SetLocalScale, to, duration);
}

Tween Tweens::Scale(Transform& transform, float to, float duration) {
  return Scale(transform, glm::vec3(to), duration);
}

Tween Tweens::PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Offset(transform, &Transform::localScale, &Transform::SetLocalScale,
                [=](float t) { return PunchAt(punch, vibrato, elasticity, t); }, duration);
}

Tween Tweens::PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Offset(transform, &Transform::localPosition, &Transform::SetLocalPosition,
                [=](float t) { return PunchAt(punch, vibrato, elasticity, t); }, duration);
}

// The points are drawn now, not when the tween starts, so the order in which shakes are made
// decides which random numbers each one gets. The tween keeps its own list, so every loop follows
// the same path.
Tween Tweens::ShakeScale(Transform& transform, glm::vec3 strength, float duration, int vibrato) {
  auto points = ShakePoints(transform.gameObject().world().random, strength, vibrato);
  return Offset(transform, &Transform::localScale, &Transform::SetLocalScale,
                [points = std::move(points)](float t) { return ShakeAt(points, t); }, duration);
}

Tween Tweens::ShakePosition(Transform& transform, glm::vec3 strength, float duration, int vibrato) {
  auto points = ShakePoints(transform.gameObject().world().random, strength, vibrato);
  return Offset(transform, &Transform::localPosition, &Transform::SetLocalPosition,
                [points = std::move(points)](float t) { return ShakeAt(points, t); }, duration);
}

// The tween is bound to the scene object but the lambdas watch the rect itself, so they do nothing
// if the rect goes while its object lives on.
Tween Tweens::AnchoredMove(RectTransform& rect, glm::vec2 to, float duration) {
  Handle<RectTransform> r(rect);
  return To(
      rect.gameObject(), [r] { return r ? r->anchoredPosition() : glm::vec2(0); },
      [r](glm::vec2 v) {
        if (r) r->SetAnchoredPosition(v);
      },
      to, duration);
}

Tween Tweens::SizeDelta(RectTransform& rect, glm::vec2 to, float duration) {
  Handle<RectTransform> r(rect);
  return To(
      rect.gameObject(), [r] { return r ? r->sizeDelta() : glm::vec2(0); },
      [r](glm::vec2 v) {
        if (r) r->SetSizeDelta(v);
      },
      to, duration);
}

// Bound to the component, and the system matches targets by exact address, so killing the tweens
// of the scene object does not reach this one.
Tween Tweens::Fade(Graphic& graphic, float alpha, float duration) {
  Handle<Graphic> g(graphic);
  return To(
      graphic, [g] { return g ? g->alpha() : 0.f; },
      [g](float a) {
        if (g) g->SetAlpha(a);
      },
      alpha, duration);
}

Tween Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
  Handle<CanvasGroup> g(group);
  return To(
      group, [g] { return g ? g->alpha : 0.f; },
      [g](float a) {
        if (g) g->alpha = a;
      },
      alpha, duration);
}

Tween Tweens::Color(Graphic& graphic, engine::Color to, float duration) {
  Handle<Graphic> g(graphic);
  return To(
      graphic, [g] { return g ? g->color : engine::Color(); },
      [g](engine::Color c) {
        if (g) g->color = c;
      },
      to, duration);
}

// The system and this function share the state; the handle returned by Add is dropped in favour of
// a Sequence handle to the same state. The target is fixed here, as Bind ignores a tween that
// already has one.
Sequence Tweens::NewSequence(Object& target) {
  TweenSystem* system = TweenSystem::Of(target.world());
  if (!system) return Sequence();
  auto sequence = std::make_shared<SequenceState>();
  system->Add(sequence, &target);
  return Sequence(sequence);
}

Sequence Tweens::NewSequence(World& world) {
  TweenSystem* system = TweenSystem::Of(world);
  if (!system) return Sequence();
  auto sequence = std::make_shared<SequenceState>();
  // With a null target Bind returns early and leaves the sequence unbound, so a later Bind can
  // still give it one.
  system->Add(sequence, nullptr);
  return Sequence(sequence);
}

size_t Tweens::Kill(const Object& target, bool complete) {
  // Asks the world directly instead of through TweenSystem::Of, which would log an error; without
  // a system there is simply nothing to kill.
  auto* system = target.world().GetSystem<TweenSystem>();
  return system ? system->Kill(target, complete) : 0;
}

size_t Tweens::Kill(const Transform& transform, bool complete) { return Kill(transform.gameObject(), complete); }

size_t Tweens::Kill(const RectTransform& rect, bool complete) {
  // Rect moves are bound to the object; anything made by hand on the rect itself goes too.
  return Kill(rect.gameObject(), complete) + Kill(static_cast<const Object&>(rect), complete);
}

bool Tweens::IsTweening(const Object& target) {
  auto* system = target.world().GetSystem<TweenSystem>();
  return system && system->IsTweening(target);
}

}  // namespace engine
