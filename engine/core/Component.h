#pragma once
// A behaviour attached to a scene object. The world calls its steps: at creation, at its first frame, every frame,
// when it is enabled or disabled, when it is destroyed, and when the app is paused or resumed.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Random;
struct Time;

class Component : public Object {
 public:
  GameObject& gameObject() const {
    assert(owner_);
    return *owner_;
  }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an active object, and past its creation step.
  bool isActiveAndEnabled() const { return live_; }

  const Time& time() const;
  Random& random() const;

  // Lifecycle steps; override the ones you need. Public so the world can tell which a type overrides.
  virtual void OnCreate() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnAppPause(bool /*paused*/) {}

  // Adds what this component shows to a scene dump (text, value, rect...).
  virtual void Describe(nlohmann::json& /*out*/) const {}

  // Routines run on this component: they stop when its object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  template <typename T>
  T* GetComponent() const;

 protected:
  Component() = default;
  // Copies made from a template keep the authored state; the world gives them their own identity.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);

  GameObject* owner_ = nullptr;
  CloneFn clone_ = nullptr;
  uint32_t routineCount_ = 0;
  uint32_t frameSlot_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;
  bool wantsFrame_ = false;
  bool wantsFirstFrame_ = false;
  bool inFrameList_ = false;
};

}  // namespace engine
