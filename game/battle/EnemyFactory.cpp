#include "game/battle/EnemyFactory.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void EnemyFactory::OnCreate() {
  templateMap.clear();
  // The first record of a kind wins; later ones are ignored.
  for (const EnemyTemplateData& record : enemyTemplates) templateMap.emplace(record.type, record.templateObject);
}

Enemy* EnemyFactory::CreateEnemy(EnemyType type, glm::vec3 position, glm::quat rotation) {
  auto it = templateMap.find(type);
  const engine::GameObject* original = it == templateMap.end() ? nullptr : it->second.get();
  if (!original) {
    engine::log::Error("❌ [EnemyFactory] 해당 타입의 템플릿이 없습니다: {}", ToString(type));
    return nullptr;
  }
  engine::GameObject& copy = world().Instantiate(*original, position, rotation);
  if (Enemy* enemy = copy.GetComponent<Enemy>()) return enemy;
  // A copy nothing can reach would stand on the field for good.
  engine::log::Error("❌ [EnemyFactory] {} 템플릿 '{}' 에 Enemy 컴포넌트가 없습니다: 복사본을 지웁니다", ToString(type),
                     original->name());
  world().Destroy(copy);
  return nullptr;
}

}  // namespace game
