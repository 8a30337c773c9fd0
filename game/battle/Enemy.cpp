/*
 * Runs one enemy from creation to death. Each frame it steps toward the player or, once within the
 * stop distance, starts a cooldown that ends in a blow, and it sets both HP bars from the current
 * HP. Damage enters through TakeDamage, which subtracts it, gives the hit feedback and calls Die
 * last. Die does nothing while HP remains; otherwise it sets isDead, the flag that also stops
 * later damage and the plain lunge.
 */
#include "game/battle/Enemy.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattlePause.h"
#include "game/battle/GoldManager.h"
#include "game/battle/HpFraction.h"
#include "game/game_flow/GameManager.h"
#include "game/scene_services/AudioManager.h"
#include "game/scene_services/CameraShake.h"
#include "game/scene_services/DieSprite.h"
#include "game/scene_services/ObjectPool.h"
#include "game/shared/Reach.h"

namespace game {

namespace {

// A direction this short counts as none, so an enemy standing on its target does not divide by zero.
glm::vec3 UnitOrZero(glm::vec3 v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0);
}

// An empty handle makes this a no-op, so an enemy without bars runs the same code.
void SetBar(const engine::Handle<engine::Slider>& bar, float value) {
  if (engine::Slider* slider = bar.get()) slider->SetValue(value);
}

float BarValue(const engine::Handle<engine::Slider>& bar) {
  const engine::Slider* slider = bar.get();
  return slider ? slider->value() : 0;
}

}  // namespace

void Enemy::OnCreate() {
  // maxHp must be set before the creation step runs; changing it later does not refill currentHp.
  currentHp = maxHp;
  // The boss's picture is authored on its template; every other kind draws with its own renderer.
  if (enemyType != EnemyType::Boss1) spriteRen = GetComponent<engine::SpriteRenderer>();
}

void Enemy::OnFirstFrame() {
  // Without a controller there is nothing to walk toward: the enemy stays where it was made.
  GameManager* game = GameManager::instance.get();
  if (!game) return;
  // Read only once: a player given to the controller after this frame is not picked up.
  player_ = game->player;
  StartRoutine(Cor_SmoothFillHpBar());
}

void Enemy::OnFrame() {
  if (player_) MoveTowardPlayer();
  const float fraction = HpFraction(currentHp, maxHp);
  SetBar(hpSlider, fraction);
  const float delayed = BarValue(hpDelaySlider);
  // The delayed bar closes a share of the gap each frame: at a delta of 0.02 the share is 0.04, so
  // from 1 toward 0.5 it moves to 0.98. The clamp makes a very long frame land on the target
  // instead of past it.
  SetBar(hpDelaySlider, delayed + (fraction - delayed) * std::clamp(time().delta * delaySpeed_, 0.f, 1.f));
}

void Enemy::MoveTowardPlayer() {
  // A pause holds back the walk and the start of a cooldown, but this test does not reach a
  // cooldown already running.
  if (BattlePaused()) return;
  engine::GameObject* target = player_.get();
  if (!target) return;
  const glm::vec3 position = transform().position();
  const glm::vec3 toPlayer = target->transform().position() - position;
  // The distance counts all three axes although only z changes. With the player at an offset of
  // (6, 0, -8) the length is 10 and the unit z is -0.8, so a speed of 2 gives 1.6 units per second
  // in depth.
  if (glm::length(toPlayer) > stopDistance_) {
    // Only the depth changes: an enemy keeps its lane and its height all the way.
    glm::vec3 next = position;
    next.z += UnitOrZero(toPlayer).z * moveSpeed_ * time().delta;
    transform().SetPosition(next);
  } else if (canAttack_) {
    StartRoutine(Cor_AttackCooldown());
  }
}

engine::Routine Enemy::Cor_SmoothFillHpBar() {
  SetBar(hpSlider, 0);
  SetBar(hpDelaySlider, 0);
  float elapsed = 0;
  while (elapsed < kBarFillSeconds) {
    elapsed += time().delta;
    const float t = std::clamp(elapsed / kBarFillSeconds, 0.f, 1.f);
    // Smoothstep, slow at both ends: t = 0.25 gives about 0.156 and t = 0.5 gives 0.5.
    const float v = 3 * t * t - 2 * t * t * t;
    SetBar(hpSlider, v);
    SetBar(hpDelaySlider, 0.95f * v);
    co_await engine::NextFrame{};
  }
  // The loop leaves the delayed bar at 0.95, so both are set to full here.
  SetBar(hpSlider, 1);
  SetBar(hpDelaySlider, 1);
}

engine::Routine Enemy::Cor_AttackCooldown() {
  // Cleared before the wait, or MoveTowardPlayer would start another cooldown each frame.
  canAttack_ = false;
  co_await engine::WaitSeconds{attackCoolTime};
  // The distance is not measured again after the wait, so the blow comes even if the gap has
  // changed.
  Attack();
  canAttack_ = true;
}

void Enemy::Attack() {
  if (isDead || !spriteRen) return;
  engine::log::Info("{} 이(가) 공격했다!", gameObject().name());
  const glm::vec3 start = transform().position();
  engine::GameObject* target = player_.get();
  const glm::vec3 direction = target ? UnitOrZero(target->transform().position() - start) : glm::vec3(0);
  // The way back starts when the way out completes. The callback holds a handle, not a bare
  // pointer, because the enemy may be destroyed during the lunge.
  engine::Tweens::Move(transform(), start + direction * kLungeDistance, kLungeSeconds)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self = engine::Handle<Enemy>(this), start] {
        if (Enemy* enemy = self.get())
          engine::Tweens::Move(enemy->transform(), start, kLungeSeconds).SetEase(engine::Ease::InQuad);
      });
}

void Enemy::TakeDamage(float damage) {
  if (isDead) return;
  // Bars that are inactive on the template appear with the first hit.
  for (const auto* bar : {&hpSlider, &hpDelaySlider})
    if (engine::Slider* slider = bar->get()) slider->gameObject().SetActive(true);
  currentHp -= damage;
  PlaySound("히트", random().Range(1.f, 1.2f), 0.6f);
  glm::vec3 effectAt = transform().position();
  if (enemyType == EnemyType::Boss1) effectAt.y += kBossEffectHeight;
  ObjectPool::SpawnFromPool("MergeBulletEffect", effectAt, glm::quat(1, 0, 0, 0));
  if (CameraShake* shake = Reach(CameraShake::instance, "CameraShake")) shake->Shake(0.02f, 0.05f);
  if (GameManager* game = Reach(GameManager::instance, "GameManager")) game->SpawnDamageText(damage, gameObject());
  StartRoutine(Cor_Hit());
  // Comes last because a killing hit destroys the object that the feedback above still reads.
  Die();
}

engine::Routine Enemy::Cor_Hit() {
  if (engine::SpriteRenderer* picture = spriteRen.get()) picture->color = engine::Color{1, 0, 0, 1};
  co_await engine::WaitSeconds{kHitFlashSeconds};
  // Returns to plain white rather than a saved colour, so overlapping hits cannot save the red.
  // The handle is read again because the picture may be gone after the wait.
  if (engine::SpriteRenderer* picture = spriteRen.get()) picture->color = engine::Color::White();
}

void Enemy::Die() {
  if (isDead || currentHp > 0) return;
  // Set before the listeners run, so damage dealt from inside onDead returns at once and the death
  // happens once.
  isDead = true;
  PlaySound("죽음", random().Range(1.f, 1.2f), 1);
  PlaySound("죽음2", random().Range(1.f, 1.2f), 1);
  if (onDead.listenerCount() > 0) onDead.Invoke();
  DropGold();
  LeaveDieSprite();
  world().Destroy(gameObject());
}

void Enemy::LeaveDieSprite() {
  // Without a pooled object the enemy dies with no sprite; an enemy without a picture passes a
  // null one.
  if (engine::GameObject* sprite = ObjectPool::SpawnFromPool("DieSprite", transform().position()))
    if (DieSprite* die = sprite->GetComponent<DieSprite>())
      die->SpriteDie(spriteRen ? spriteRen->sprite : nullptr, transform().localScale().x);
}

void Enemy::DropGold() {
  if (GoldManager* gold = Reach(GoldManager::instance, "GoldManager")) gold->AddGold(goldReward, gameObject());
}

void Enemy::Boom() {
  if (CameraShake* shake = Reach(CameraShake::instance, "CameraShake")) shake->Shake(0.07f, 0.05f);
  ObjectPool::SpawnFromPool("BoomEffect", transform().position(), glm::quat(1, 0, 0, 0));
  PlaySound("폭탄", random().Range(1.f, 1.2f), 1);
}

void Enemy::AiminIndicatorActive(bool bl) {
  if (engine::GameObject* mark = aiminIndicator.get()) mark->SetActive(bl);
}

// Callers draw the pitch before the audio manager is looked up, so the random sequence is the same
// without sound.
void Enemy::PlaySound(const char* soundName, float pitch, float volume) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(transform().position(), soundName, pitch, volume);
}

}  // namespace game
