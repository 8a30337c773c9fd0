#pragma once
// Named pools of copies of authored templates: short-lived objects are taken and given back, never made and
// destroyed during play.
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// One authored pool definition.
struct Pool {
  int poolCount = 0;
  std::string poolName;
  engine::Handle<engine::GameObject> poolObject;    // the template copied
  engine::Handle<engine::GameObject> parentObject;  // the holder the waiting copies live under
  std::deque<engine::Handle<engine::GameObject>> pool;

  size_t poolLength() const { return pool.size(); }
  void Enqueue(engine::GameObject& object) { pool.emplace_back(object); }
  engine::GameObject* Dequeue();
  bool Holds(const engine::GameObject& object) const;
};

class ObjectPool : public engine::Component {
 public:
  static inline engine::Handle<ObjectPool> instance;

  std::vector<Pool> poolList;
  // Pool name to its place in poolList.
  std::unordered_map<std::string, size_t> poolDictionary;

  // The next object of pool `name`, placed, then activated, so its own when-enabled step sees where it is.
  // A name no pool has throws std::out_of_range: the caller's step ends there.
  static engine::GameObject* SpawnFromPool(const std::string& name, glm::vec3 position, glm::quat rotate);
  // Keeps the rotation the object had.
  static engine::GameObject* SpawnFromPool(const std::string& name, glm::vec3 position);
  static void ReturnToPool(const std::string& name, engine::GameObject& currentObject);

  engine::GameObject& DoSpawnFromPool(const std::string& name, glm::vec3 position, const glm::quat* rotate);
  void DoReturnToPool(const std::string& name, engine::GameObject& currentObject);

  void OnCreate() override;

 private:
  void Init();
  Pool& Find(const std::string& name);
  void AddCopy(Pool& pool);
};

}  // namespace game
