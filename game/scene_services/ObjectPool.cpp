/*
 * Builds the authored pools once, then lends copies out and queues them again on return. The
 * dictionary maps a name to an index in poolList, so that list must keep its order after Init. The
 * static calls go through the current instance, while the Do methods carry out the work. A copy in
 * use is in no queue; its user, or its own component, has to return it.
 */
#include "game/scene_services/ObjectPool.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/shared/Reach.h"

namespace game {

// Takes the copy that has waited longest, dropping handles whose object was destroyed. Null means
// the queue is now empty.
engine::GameObject* Pool::Dequeue() {
  while (!pool.empty()) {
    engine::GameObject* object = pool.front().get();
    pool.pop_front();
    if (object) return object;
  }
  return nullptr;
}

// Walks the whole queue, so a return costs more the more copies are waiting.
bool Pool::Holds(const engine::GameObject& object) const {
  for (const auto& queued : pool)
    if (queued.get() == &object) return true;
  return false;
}

void ObjectPool::OnCreate() {
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  Init();
}

void ObjectPool::Init() {
  for (size_t i = 0; i < poolList.size(); ++i) {
    const std::string& name = poolList[i].poolName;
    if (!poolDictionary.emplace(name, i).second) {
      engine::log::Error("❌ 중복된 풀 이름: {} (이 항목은 만들지 않습니다)", name);
      continue;
    }
  }
  for (size_t i = 0; i < poolList.size(); ++i) {
    Pool& pool = poolList[i];
    // Only the entry that registered the name gets copies. If entries 3 and 7 share one, the
    // dictionary holds 3 and entry 7 is passed over here.
    if (poolDictionary.at(pool.poolName) != i) continue;
    engine::GameObject& holder = world().CreateObject(pool.poolName);
    holder.SetParent(&gameObject(), true);
    pool.parentObject = holder;
    for (int n = 0; n < pool.poolCount; ++n) AddCopy(pool);
  }
}

void ObjectPool::AddCopy(Pool& pool) {
  engine::GameObject* original = pool.poolObject.get();
  engine::GameObject* holder = pool.parentObject.get();
  if (!original || !holder) {
    engine::log::Error("❌ 풀 '{}' 에 템플릿이 없습니다", pool.poolName);
    return;
  }
  engine::GameObject& copy = world().Instantiate(*original, holder);
  // Copies wait inactive; DoSpawnFromPool activates them once they are placed.
  copy.SetActive(false);
  pool.Enqueue(copy);
}

Pool& ObjectPool::Find(const std::string& name) {
  auto it = poolDictionary.find(name);
  if (it == poolDictionary.end()) throw std::out_of_range("there is no pool named '" + name + "'");
  return poolList[it->second];
}

engine::GameObject& ObjectPool::DoSpawnFromPool(const std::string& name, glm::vec3 position, const glm::quat* rotate) {
  Pool& pool = Find(name);
  engine::GameObject* object = pool.Dequeue();
  // Empty, or only copies destroyed while they waited: one more copy.
  if (!object) {
    // The pool grows on demand, so poolCount is a starting size and not a limit. The extra copy
    // joins the queue when it is returned.
    AddCopy(pool);
    object = pool.Dequeue();
  }
  // Still null when the template or the holder is gone, because AddCopy then queues nothing.
  if (!object) throw std::out_of_range("pool '" + name + "' cannot make a copy");
  object->transform().SetPosition(position);
  if (rotate) object->transform().SetRotation(*rotate);
  object->SetActive(true);
  return *object;
}

void ObjectPool::DoReturnToPool(const std::string& name, engine::GameObject& currentObject) {
  Pool& pool = Find(name);
  // Queuing an object twice would later hand it to two users at once.
  if (pool.Holds(currentObject)) {
    engine::log::Warning("⚠️ '{}' 는 이미 풀 '{}' 에 있습니다: 두 번째 반환은 무시합니다", currentObject.name(), name);
    return;
  }
  currentObject.SetActive(false);
  // The user may have moved the object under another parent, so it goes back under the holder
  // before it waits.
  if (engine::GameObject* holder = pool.parentObject.get()) currentObject.SetParent(holder, true);
  pool.Enqueue(currentObject);
}

engine::GameObject* ObjectPool::SpawnFromPool(const std::string& name, glm::vec3 position, glm::quat rotate) {
  ObjectPool* manager = Reach(instance, "ObjectPool");
  return manager ? &manager->DoSpawnFromPool(name, position, &rotate) : nullptr;
}

engine::GameObject* ObjectPool::SpawnFromPool(const std::string& name, glm::vec3 position) {
  ObjectPool* manager = Reach(instance, "ObjectPool");
  return manager ? &manager->DoSpawnFromPool(name, position, nullptr) : nullptr;
}

void ObjectPool::ReturnToPool(const std::string& name, engine::GameObject& currentObject) {
  if (ObjectPool* manager = Reach(instance, "ObjectPool")) manager->DoReturnToPool(name, currentObject);
}

}  // namespace game
