#pragma once
// One round's wave file: the enemies to create, in the order the wave routine places them. (A StageData is only
// one round; a RoundData is a whole stage.)
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/EnemyType.h"

namespace game {

struct EnemyData {
  // Kept as written even when no enemy kind answers it: such an entry spawns nothing but still counts in the
  // wave's gold split.
  EnemyType enemyType{};
  glm::vec2 position{0, 0};  // as placed in the editor; the game lifts it by 1.5 and sets the depth itself

  bool operator==(const EnemyData&) const = default;
};

struct StageData {
  std::vector<EnemyData> enemies;

  bool operator==(const StageData&) const = default;

  // Wave files are written by hand and by the editor, so absent keys read as zero (kind 0, position 0, no
  // enemies). Text that is not JSON, or a value of the wrong kind, gives nullopt and the reason in `error`;
  // `where` (a file or resource name) starts that reason.
  static std::optional<StageData> FromText(std::string_view text, std::string_view where,
                                           std::string* error = nullptr);
  static std::optional<StageData> FromJson(const nlohmann::json& document, std::string_view where,
                                           std::string* error = nullptr);

  nlohmann::ordered_json ToJson() const;
  // The indented form the editor saves; nullopt (with the reason) only for a non-finite position.
  std::optional<std::string> ToText(std::string* error = nullptr) const;

  // The text resource a round's savepath selects: "Stages/" + its last path component without the extension,
  // so "Assets/Resources/Stages/s1r1.json" and "s1r1" name the same wave.
  static std::string ResourceName(std::string_view savepath);
};

}  // namespace game
