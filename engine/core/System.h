#pragma once
// An engine service that runs at fixed points of every frame (pointer events, contacts, tweens, audio...).
namespace engine {

class World;
class Object;
class Component;

class System {
 public:
  virtual ~System() = default;
  // After the clock and input advance, before the first-frame and per-frame steps.
  virtual void BeforeFrame(World&) {}
  // After the per-frame steps and the routines.
  virtual void AfterFrame(World&) {}
  // A component became live (enabled on an active object) or stopped being live.
  virtual void OnLiveChanged(Component&, bool /*live*/) {}
  // Just before an object (a scene object or a component) is freed.
  virtual void OnObjectDestroyed(Object&) {}
  virtual void OnAppPause(bool /*paused*/) {}
};

}  // namespace engine
