#pragma once
// An enemy on the battle field: walks along the depth axis toward the turret until it is within its stop distance,
// then attacks at a fixed interval; carries a direct and a delayed HP bar, flashes red when hit, and at death tells
// its subscribers, drops its gold and leaves a death sprite. The plain kind only lunges; Bat's blow hurts.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "game/shared/EnemyType.h"
#include "game/shared/IEnemy.h"

namespace game {

class Enemy : public engine::Component, public IEnemy {
 public:
  static constexpr float kBossEffectHeight = 2.5f;  // the boss is hit, and aimed at, this much above its feet
  static constexpr float kLungeDistance = 3;
  static constexpr float kLungeSeconds = 0.1f;
  static constexpr float kHitFlashSeconds = 0.15f;
  static constexpr float kBarFillSeconds = 0.5f;

  EnemyType enemyType = EnemyType::MediumRange;
  // Invoked once at death, before the gold is dropped; destroying the enemy otherwise does not invoke it.
  engine::Event<> onDead;
  float maxHp = 0;
  float currentHp = 0;
  // Authored on the template: game seconds between the start of a cooldown and the blow.
  float attackCoolTime = 1;
  float attackPower = 0;
  int goldReward = 0;
  // Authored on the template: the two bars, the bomb mark and (for the boss) the picture.
  engine::Handle<engine::Slider> hpSlider;
  engine::Handle<engine::Slider> hpDelaySlider;
  engine::Handle<engine::GameObject> aiminIndicator;
  engine::Handle<engine::SpriteRenderer> spriteRen;

  void TakeDamage(float damage) final;
  // Nothing to set up: the creation step does it all.
  void Initialize() final {}

  // The blow, at the end of each attack cooldown.
  virtual void Attack();
  // Shows or hides the bomb's target mark.
  void AiminIndicatorActive(bool bl);
  // The bomb blast's feedback on this enemy; the damage comes separately.
  void Boom();

  float moveSpeed() const { return moveSpeed_; }
  float stopDistance() const { return stopDistance_; }
  bool dead() const { return isDead; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 protected:
  virtual void Die();
  void DropGold();
  // The death sprite from the pool, with this enemy's picture and horizontal scale.
  void LeaveDieSprite();

  bool isDead = false;

 private:
  void MoveTowardPlayer();
  void PlaySound(const char* soundName, float pitch, float volume);
  engine::Routine Cor_SmoothFillHpBar();
  engine::Routine Cor_AttackCooldown();
  engine::Routine Cor_Hit();

  float moveSpeed_ = 2;     // units per game second along the depth axis
  float stopDistance_ = 5;  // distance to the turret at which the walk ends and the attacks begin
  float delaySpeed_ = 2;    // easing rate of the delayed bar
  engine::Handle<engine::GameObject> player_;  // the turret: walk target and lunge direction
  bool canAttack_ = true;                      // false while a cooldown runs
};

}  // namespace game
