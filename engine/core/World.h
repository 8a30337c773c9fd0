#pragma once
// Everything one running game holds: its objects and templates, scenes, clock, random source, input, routines and
// engine systems. Each frame runs in this order:
//   clock and input -> systems (pointer events, contacts) -> first-frame steps -> per-frame steps -> routines
//   -> systems (tweens) -> end of frame (destroys, scene load).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

struct Screen {
  int width = 1080;
  int height = 1920;
};

class World {
 public:
  using SceneBuilder = std::function<void(World&)>;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time time;
  Random random;
  Input input;
  Screen screen;

  // Objects. A new object is active and sits at the end of its parent's children (or of the scene's roots).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // A template lives outside the scene: it is never live and exists only to be copied.
  GameObject& CreateTemplate(std::string name, GameObject* parent = nullptr);
  // A deep copy named "<name>(Clone)"; references into the original point at the copy's own parts. When the copy
  // is active its creation steps run before this returns.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                          GameObject* parent = nullptr);
  template <typename T>
  T& Instantiate(const T& original, GameObject* parent = nullptr);
  // Deferred to the end of the frame (or `delay` game seconds later); handles read as gone from then on.
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component);
  void KeepAcrossLoad(GameObject& object);

  // Scene-wide search in hierarchy order; templates are never found.
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // A scene object by its path of names from a root, "Canvas/Board/Slot1"; includes inactive objects.
  GameObject* FindByPath(std::string_view path) const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // Scenes are built in code by name; the first registered is the first scene.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  const std::string& firstScene() const { return firstScene_; }
  // Replaces the current scene at the end of this frame; objects kept across loads stay.
  void LoadScene(std::string_view name);
  // Builds a scene now, between frames (start-up and tests); asked for during a frame it waits for the frame's end.
  // Throws LoadError for an unknown name or bad data.
  void LoadSceneNow(std::string_view name);
  const std::string& sceneName() const { return sceneName_; }

  // Advances the clock by one frame of `realDelta` seconds and runs the frame.
  void Step(double realDelta);
  // A load error that reached the step boundary; the world asks to quit when one does.
  const std::string& fatalError() const { return fatalError_; }

  RoutineScheduler& routines() { return routines_; }
  ObjectTable& objects() { return objects_; }

  template <typename T, typename... Args>
  T& AddSystem(Args&&... args);
  template <typename T>
  T* GetSystem() const;

  void SetAppPaused(bool paused);
  bool appPaused() const { return appPaused_; }
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Walks the scene in hierarchy order.
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;

 private:
  friend class GameObject;
  friend class Component;

  GameObject& NewObject(std::string name, GameObject* parent, bool isTemplate);
  void AttachToParent(std::unique_ptr<GameObject> object, GameObject* parent);
  std::unique_ptr<GameObject> DetachFromParent(GameObject& object);
  void Reparent(GameObject& object, GameObject* parent, bool keepWorld);
  void AttachComponent(GameObject& owner, std::unique_ptr<Component> component);
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);

  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void BringUp(Component& component);
  void SetLive(Component& component, bool live);

  GameObject& CloneTree(const GameObject& original, std::vector<std::pair<const Object*, Object*>>& counterparts);
  void RegisterTree(GameObject& object);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CallDestroyed(GameObject& object);
  void UnregisterTree(GameObject& object);
  void EndOfFrame();
  void RunFirstFrames();
  void RunFrames();
  void LeaveFrameList(Component& component);
  void CompactFrameList();
  void BuildScene(const std::string& name);
  void Settle(GameObject& object);
  // Brings up the object's components, then visits each child that is still its child, re-checking as it goes.
  void BringUpThen(GameObject& object, const std::function<void(GameObject&)>& visitChild);

  // One table for every world of the process, so a handle kept in a static (a manager's `instance`) reads as gone
  // after its world is torn down instead of pointing into freed memory.
  ObjectTable& objects_ = ObjectTable::Shared();
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::vector<std::unique_ptr<System>> systems_;

  std::vector<Component*> frameList_;  // in creation order; destroyed ones leave holes until the walk is over
  size_t firstFrameHole_ = SIZE_MAX;
  std::vector<Handle<Component>> firstFrameQueue_;

  struct DelayedDestroy {
    Handle<GameObject> object;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Handle<GameObject>> pendingDestroys_;
  std::vector<Handle<Component>> pendingComponentDestroys_;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string firstScene_;
  std::string sceneName_;
  std::string pendingScene_;
  int building_ = 0;
  bool inFrame_ = false;  // from the clock's advance until the end-of-frame scene load

  std::string fatalError_;
  bool appPaused_ = false;
  bool quitRequested_ = false;
};

template <typename T>
T& World::Instantiate(const T& original, GameObject* parent) {
  static_assert(std::is_base_of_v<Component, T>);
  const GameObject& source = original.gameObject();
  // The copy's component sits at the same place among the same object's components.
  size_t index = 0;
  while (source.components()[index].get() != &original) ++index;
  GameObject& copy = Instantiate(source, parent);
  return *static_cast<T*>(copy.components()[index].get());
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (auto& root : roots_)
    if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& root : roots_) {
    auto part = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

template <typename T, typename... Args>
T& World::AddSystem(Args&&... args) {
  auto system = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *system;
  systems_.push_back(std::move(system));
  return added;
}

template <typename T>
T* World::GetSystem() const {
  for (auto& s : systems_)
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  return nullptr;
}

}  // namespace engine
