#pragma once
// What a scene shows, as JSON, for end-to-end checks: every scene object in hierarchy order with its path, whether
// it is active in the hierarchy, and what each of its components adds through Describe (rect, text, value...).
#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class World;

class SceneDump {
 public:
  SceneDump() = delete;

  // {"path": "Canvas/Board", "active": true, ...what the components describe}
  static nlohmann::json Describe(const GameObject& object);
  // A list of Describe for every scene object, roots in order, each followed by its descendants.
  static nlohmann::json Build(const World& world);
};

}  // namespace engine
