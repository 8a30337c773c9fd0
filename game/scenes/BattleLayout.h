#pragma once
// Where things are in the battle scene. Boxes are (x, y, width, height) in 1080 x 1920 reference pixels from the
// parent's top-left corner; 3D values are world units.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace game::battle_layout {

// The camera stands behind and above the turret looking down the depth axis, tilted so the turret's foot is just
// above its HUD (y ~ 880) and the spawn line at depth 60 near the top (y ~ 330). It is as near as lets the lane's
// width where enemies stop (offsets up to 4, plus their half size) fill the screen's width while a boss's HP bar
// stays in view wherever it stands: the nearest enemies are drawn at about 47 px per world unit on a 540 px wide
// screen, those at the spawn line at about 18 (data/README.md).
inline constexpr glm::vec3 kCameraPosition{0, 7.5f, -27};
inline constexpr float kCameraPitch = 17;  // degrees, looking down
inline constexpr float kFieldOfView = 36;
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
// Slim and about as wide as the enemy, so in a crowd a bar above one head hides little of the enemy behind.
inline constexpr float kHpBarHeight = 16;
inline constexpr float kHpBarWidthPerUnit = 50;  // of the enemy's height
inline constexpr float kHpBarMinWidth = 100;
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
// Where "Gold +N" appears, under the counter and left of the fever bar; later popups take the rows below, which end
// above the stage banners.
inline constexpr glm::vec4 kGoldPopup{20, 170, 215, 56};
inline constexpr glm::vec4 kSettingsPanel{140, 560, 800, 420};
inline constexpr glm::vec4 kHelpPanel{90, 500, 900, 700};

}  // namespace game::battle_layout
