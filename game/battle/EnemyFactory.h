#pragma once
// Makes enemies by kind from their authored templates.
#include <map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/battle/Enemy.h"
#include "game/shared/EnemyType.h"

namespace game {

class EnemyFactory : public engine::Component {
 public:
  // One authored kind-to-template pair.
  struct EnemyTemplateData {
    EnemyType type{};
    engine::Handle<engine::GameObject> templateObject;  // the enemy template to copy
  };

  std::vector<EnemyTemplateData> enemyTemplates;

  // A new enemy of the kind at that place, its creation step already run; none, with an error logged, for a kind
  // without a template or a template without an Enemy component (whose copy is destroyed again).
  Enemy* CreateEnemy(EnemyType type, glm::vec3 position, glm::quat rotation);

  void OnCreate() override;

 private:
  std::map<EnemyType, engine::Handle<engine::GameObject>> templateMap;
};

}  // namespace game
