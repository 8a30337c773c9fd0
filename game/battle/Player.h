#pragma once
// The player's turret: the four stats the whole game reads and writes, drawn on the player HUD. It takes the
// nearest enemy in range as its target and keeps it until that enemy is gone, shows a laser line and an aim marker
// on it, turns toward it, fires at its attack rate with instant damage, and when its HP reaches 0 falls: the round
// is lost and the turret is refilled.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class EnemyRegistry;

class Player : public engine::Component {
 public:
  static constexpr float kPulseSeconds = 0.2f;     // the laser's fade back after a shot
  static constexpr float kHitSeconds = 0.5f;       // red with the hit picture
  static constexpr float kDistanceOffset = 15;     // the distance text counts from this far out
  static constexpr engine::Color kBaseColor{1, 0, 1, 1};                        // magenta at rest
  static constexpr engine::Color kShootColor{1, 0.92156863f, 0.015686275f, 1};  // yellow at the shot

  float attackPower = 0;
  float attackCooldown = 0;  // attack rate in shots per second; 0 or less never fires
  float currentHp = 0;
  float maxHp = 0;

  // Scene data.
  engine::Handle<engine::GameObject> aimIndicatorTemplate;  // copied onto each new target
  engine::Handle<engine::GameObject> gun;                   // turns toward the target in all axes; may be absent
  engine::Handle<engine::Slider> hpSlider;
  engine::Handle<engine::Text> currentHpText;
  engine::Handle<engine::Text> maxHpText;
  engine::Handle<engine::Text> attackPowerText;
  engine::Handle<engine::LineRenderer> lineRenderer;  // the laser from the gun to the target
  engine::SpriteRef idleSprite;
  engine::SpriteRef hitSprite;
  engine::Handle<engine::SpriteRenderer> spriteren;  // the turret's picture, taken at creation

  void TakeDamage(float dmg);
  // The fall; acts only at 0 HP or less.
  void Die();
  void HPReset();
  // Redraws the HUD from the four stats; every writer of a stat calls it right after writing.
  void StatUIUpdate();
  static std::string FormatNumber(float num);

  // The enemy object aimed at, or none (a destroyed or dying enemy counts as none).
  engine::GameObject* target() const;
  engine::GameObject* aimMarker() const { return currentIndicator.get(); }
  float searchRange() const { return targetSearchRange; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  void FindClosestTarget();
  void SetTarget(engine::GameObject* newTarget);
  void UpdateLaser();
  void RotateTowardsTarget();
  void UpdateTargetDistanceUI();
  glm::vec3 AimPoint(const engine::GameObject& aimed) const;
  void SetLaserColor(engine::Color color);
  void PlaySound(const char* soundName, float pitch, float volume);
  engine::Routine ShootPulse();
  engine::Routine Cor_HitColorChange();

  EnemyRegistry* registry_ = nullptr;  // the world's, found once: it lives as long as the world
  engine::Handle<engine::GameObject> currentIndicator;
  engine::Handle<engine::GameObject> currentTarget;
  float targetSearchRange = 30;
  float rotateSpeed = 5;
  double lastAttackTime = 0;  // game time of the last shot
  bool isShooting = false;    // a shot's colour fade is running
};

}  // namespace game
