#pragma once
// The authoring tool for wave files: pick an enemy kind in the dropdown, press Escape to place a copy of its
// template under the mouse, drag copies about (MonsterDrag), and save the placement under the typed name as
// <data>/Resources/Stages/<name>.json, or load such a file back. The copies are the game's enemy templates, shown
// but idle: the editor's scene has no turret and no managers.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/shared/EnemyType.h"

namespace game {

class StageEditor final : public engine::Component {
 public:
  // A placed copy and the kind it was made as. The kind is kept here rather than read back from the copy's name,
  // which anyone may change.
  struct PlacedEnemy {
    engine::Handle<engine::GameObject> object;
    EnemyType kind{};
  };

  engine::Handle<engine::Dropdown> enemyDropdown;
  engine::Handle<engine::InputField> fileNameField;
  engine::Handle<engine::Button> saveButton;
  engine::Handle<engine::Button> loadButton;
  engine::Handle<engine::GameObject> mediumRangeTemplate;
  engine::Handle<engine::GameObject> mediumDistanceTemplate;
  engine::Handle<engine::GameObject> smallDistanceTemplate;
  engine::Handle<engine::GameObject> boss1Template;
  engine::Handle<engine::GameObject> smallRangeTemplate;
  engine::Handle<engine::GameObject> verySmallRangeTemplate;
  // Shows the last warning or confirmation on screen; the log has each of them too.
  engine::Handle<engine::Text> statusText;

  // The dropdown's labels, in the order of the kinds' values.
  static const std::vector<std::string>& KindLabels();

  // The placed copies in placement order, gone ones included (saving skips them).
  const std::vector<PlacedEnemy>& placed() const { return spawnedEnemies; }

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void OnDropdownChanged(int index);
  void SaveStage();
  void LoadStage();
  void SpawnEnemyAtMouse();
  engine::GameObject* GetTemplate(EnemyType type) const;
  static EnemyType GetTypeFromTemplate(const PlacedEnemy& placed) { return placed.kind; }

  // The typed name when it may name a file; otherwise the warning is given and nullopt returned.
  std::optional<std::string> TypedName();
  void Place(EnemyType type, glm::vec3 position);
  enum class Level { Info, Warning, Error };
  void Report(Level level, const std::string& line);

  std::vector<PlacedEnemy> spawnedEnemies;
  EnemyType currentType = EnemyType::MediumRange;
};

}  // namespace game
