#pragma once
// Where things are in the battle scene. Boxes are (x, y, width, height) in 1080 x 1920 reference pixels from the
// parent's top-left corner; 3D values are world units.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace game::battle_layout {

// The camera stands far behind and above the turret with a narrow view down the depth axis, tilted so the turret's
// foot is just above the board (y ~ 880) and the spawn line at depth 60 near the top (y ~ 320). From that far back
// an enemy at the spawn line is half the size it is when it reaches the turret, not a quarter, so every enemy on
// the field reads at a glance.
inline constexpr glm::vec3 kCameraPosition{0, 10, -38};
inline constexpr float kCameraPitch = 16;  // degrees, looking down
inline constexpr float kFieldOfView = 30;
// The turret's gun stands at the height where a wave position of y = 0 puts an enemy (y + 1.5), so an enemy walks
// straight at it and an authored position (x, y) reaches the 5-unit stop distance exactly when x^2 + y^2 < 25
// (data/README.md). The turret's picture reaches down from there to the ground at y = 0.
inline constexpr glm::vec3 kTurretPosition{0, 1.5f, 0};
inline constexpr float kTurretScale = 1.4f;
inline constexpr float kGunLength = 1.4f;  // world units from the gun's pivot to the muzzle
inline constexpr float kSpawnDepth = 60;
inline constexpr float kLaneHalfWidth = 6;
inline constexpr float kStopDistance = 5;  // drawn on the ground: where enemies straight ahead stop
inline constexpr float kSearchRange = 30;  // drawn on the ground: where the turret starts taking targets
// Enemy HP bars: canvas units on a world canvas of 0.01 world units per canvas unit.
inline constexpr float kHpBarCanvasScale = 0.01f;
inline constexpr float kHpBarHeight = 22;
inline constexpr float kHpBarWidthPerUnit = 60;  // of the enemy's height
inline constexpr float kHpBarMinWidth = 120;
inline constexpr float kHpBarMaxWidth = 320;
// The UI plane in front of the camera, nearer than anything on the battle field.
inline constexpr float kCanvasDistance = 5;

inline constexpr glm::vec4 kBoard{0, 1040, 1080, 880};

// Over the battle field:
inline constexpr glm::vec4 kGoldCounter{20, 30, 280, 80};
inline constexpr glm::vec4 kSpeedButton{940, 30, 120, 80};
// Under the max-level button that stands below the speed button.
inline constexpr glm::vec4 kSettingsButton{940, 252, 120, 80};
inline constexpr glm::vec4 kFeverBar{240, 130, 600, 22};
inline constexpr glm::vec4 kBossSkillCount{390, 300, 300, 120};
inline constexpr glm::vec4 kUpgradePanel{340, 420, 400, 120};
// The turret's HUD between the turret and the board: HP bar with "current / max", attack power, distance to the
// target.
inline constexpr glm::vec4 kPlayerHpIcon{226, 872, 64, 64};
inline constexpr glm::vec4 kPlayerHpBar{296, 882, 488, 44};
inline constexpr glm::vec4 kAttackPowerIcon{300, 944, 52, 52};
inline constexpr glm::vec4 kAttackPowerText{358, 944, 180, 52};
inline constexpr glm::vec4 kDistanceIcon{560, 944, 52, 52};
inline constexpr glm::vec4 kDistanceText{618, 944, 180, 52};
inline constexpr glm::vec4 kAttackSpeedBar{340, 1006, 400, 18};
inline constexpr glm::vec4 kGoldPopup{20, 170, 260, 60};  // where "Gold +N" appears, under the counter
inline constexpr glm::vec4 kSettingsPanel{140, 560, 800, 420};
inline constexpr glm::vec4 kHelpPanel{90, 500, 900, 700};

}  // namespace game::battle_layout
