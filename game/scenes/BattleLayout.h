#pragma once
// Where things are in the battle scene. Boxes are (x, y, width, height) in 1080 x 1920 reference pixels from the
// parent's top-left corner; 3D values are world units.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace game::battle_layout {

// The camera sits behind and above the turret and looks down the depth axis, tilted so the turret stands just
// above the board (y ~ 850) and the spawn line at depth 60 near the top (y ~ 250).
inline constexpr glm::vec3 kCameraPosition{0, 4, -10.4f};
inline constexpr float kCameraPitch = 25;  // degrees, looking down
inline constexpr float kFieldOfView = 60;
inline constexpr glm::vec3 kTurretPosition{0, 0, 0};
inline constexpr float kSpawnDepth = 60;
inline constexpr float kLaneHalfWidth = 6;
// The UI plane in front of the camera, nearer than anything on the battle field.
inline constexpr float kCanvasDistance = 5;

inline constexpr glm::vec4 kBoard{0, 1040, 1080, 880};

// Over the battle field:
inline constexpr glm::vec4 kGoldCounter{20, 30, 280, 80};
inline constexpr glm::vec4 kSpeedButton{940, 30, 120, 80};
inline constexpr glm::vec4 kFeverBar{240, 130, 600, 22};
inline constexpr glm::vec4 kBossSkillCount{390, 300, 300, 120};
inline constexpr glm::vec4 kUpgradePanel{340, 420, 400, 120};
inline constexpr glm::vec4 kAttackSpeedBar{340, 920, 400, 20};
inline constexpr glm::vec4 kDistanceText{340, 960, 400, 60};
inline constexpr glm::vec4 kSettingsPanel{140, 600, 800, 320};
inline constexpr glm::vec4 kHelpPanel{90, 500, 900, 700};

}  // namespace game::battle_layout
