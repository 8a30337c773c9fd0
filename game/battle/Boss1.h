#pragma once
// The boss: walks, lunges, takes damage and dies like every enemy, and in between runs its skill cycle. Every
// `skillCoolTime` game seconds it takes the merge board away (the field swap) and counts `skillDuration` seconds
// down above its head; then the field comes back and the turret either holds up the boss shield, which breaks 3 s
// later, or takes the laser barrage: ten times the boss's attack power in 20 ticks. No ordinary blow lands while a
// skill runs or the shield is up.
//
// Each boss keeps its own skill state; the scene-wide `GameManager::isSkillActive` only says whether any boss is in
// its skill, so two bosses of one wave never end each other's skill, and a boss that dies or is dropped mid-skill
// leaves none running. Without the game's managers (the stage editor) it stands and counts nothing.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/Enemy.h"

namespace game {

class GameManager;

class Boss1 : public Enemy {
 public:
  static constexpr int kChargeCount = 6;
  static constexpr float kChargeInterval = 1;
  static constexpr float kShieldBreakSeconds = 3;
  static constexpr float kBarrageFactor = 10;  // of the attack power, over the whole barrage
  static constexpr int kBarrageTicks = 20;
  static constexpr float kBarrageTickSeconds = 0.1f;
  static constexpr float kBeamFlashSeconds = 0.05f;
  // The countdown stands this far above the boss's feet, over its head and bars.
  static constexpr float kCountHeight = 8.2f;
  static constexpr float kCountTopMargin = 170;  // canvas units kept free at the top for the stage HUD
  static constexpr float kCountStillDistance = 0.5f;  // canvas units the count may lag before it is moved

  // Authored on the template.
  float skillCoolTime = 5;
  float skillDuration = 10;
  engine::Handle<engine::GameObject> skillEffect;             // shown while the skill runs
  engine::Handle<engine::ParticleSystem> skillEffect2;        // played when the skill ends in the barrage
  engine::Handle<engine::ParticleSystem> shieldSkillEffect;   // played when the skill ends against the shield
  engine::Handle<engine::LineRenderer> laserBeam;             // flashed from the boss to the turret at every tick

  // This boss is in its skill now.
  bool skillRunning() const { return skillRunning_; }
  float skillTimer() const { return skillTimer_; }
  float skillActiveTimer() const { return skillActiveTimer_; }

  void Attack() override;

  void OnCreate() override { Enemy::OnCreate(); }
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

 protected:
  void Die() override;

 private:
  void UseSkill(GameManager& game);
  void EndSkill(GameManager& game);
  // Leaves the skill without its ending (death, dropped wave): the field back when no other boss holds it, the
  // countdown cleared.
  void AbandonSkill(GameManager& game);
  // Whether a boss other than this one is in its skill.
  bool OtherBossInSkill() const;
  void ShowCount(GameManager& game, float secondsLeft);
  void ClearCount(GameManager& game);
  void PlaySoundHere(const char* soundName, float pitch);
  engine::Routine Cor_SkillShake();
  engine::Routine Cor_ShieldBreak();
  engine::Routine Cor_Attack(float attackPower);
  engine::Routine FlashBeam();

  float skillTimer_ = 0;
  float skillActiveTimer_ = 0;
  bool skillRunning_ = false;
  int shownCount_ = -1;  // the whole seconds last written, so the text is rebuilt once a second
};

}  // namespace game
