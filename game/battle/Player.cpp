/*
 * Keeps the turret aimed and firing. OnFrame first makes sure there is a target, then updates the
 * laser, the rotation and the distance text from it, and fires last if a shot is due. The methods
 * ask target() anew instead of sharing a pointer, so an enemy that dies partway is dropped at the
 * next question. Damage runs the other way: TakeDamage lowers the HP, redraws the HUD, starts the
 * hit effects and ends in Die, which refills the turret after a fall.
 */
#include "game/battle/Player.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/battle/BattlePause.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyRegistry.h"
#include "game/battle/GoldManager.h"
#include "game/battle/HpFraction.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "game/save/SaveManager.h"
#include "game/scene_services/AudioManager.h"
#include "game/scene_services/CameraShake.h"
#include "game/shared/FormatNumber.h"
#include "game/shared/IEnemy.h"
#include "game/shared/Reach.h"

namespace game {

namespace {

constexpr glm::vec3 kUp{0, 1, 0};

void SetText(const engine::Handle<engine::Text>& label, std::string text) {
  if (engine::Text* t = label.get()) t->text = std::move(text);
}

}  // namespace

std::string Player::FormatNumber(float num) { return game::FormatNumber(num); }

void Player::OnCreate() {
  spriteren = GetComponent<engine::SpriteRenderer>();
  registry_ = EnemyRegistry::Of(world());
  // The save and gold managers are created before the turret, so both are there to read and write.
  SaveManager* save = Reach(SaveManager::instance, "SaveManager");
  const PlayerData data = save ? save->Load() : PlayerData{};
  attackPower = data.attackPower;
  attackCooldown = data.attackCooldown;
  // The save holds no current HP that is read here, so the turret starts full.
  currentHp = data.maxHp;
  maxHp = data.maxHp;
  if (GoldManager* gold = Reach(GoldManager::instance, "GoldManager")) {
    gold->currentGold = data.gold;
    gold->UpdateGoldUI();
  }
  if (engine::LineRenderer* line = lineRenderer.get()) {
    line->points.assign(2, transform().position());
    line->startWidth = line->endWidth = 0.01f;
  }
  StatUIUpdate();
  SetLaserColor(kBaseColor);
  // Counting from now makes the first shot wait one full interval.
  lastAttackTime = time().gameTime;
}

void Player::OnFrame() {
  // While nothing is in range this search repeats on every frame; a living target is kept even if
  // another enemy comes closer.
  if (!target()) FindClosestTarget();
  UpdateLaser();
  RotateTowardsTarget();
  UpdateTargetDistanceUI();
  // A shot that fell due during a pause fires in the first frame after it, since the time is not moved meanwhile.
  const double now = time().gameTime;
  // The rate is tested above 0 before it divides: 2 shots per second gives an interval of 0.5 s.
  // The next interval counts from this frame, not from the moment the shot fell due, so at most
  // one shot starts per frame and a long pause causes no burst.
  if (target() && attackCooldown > 0 && now >= lastAttackTime + 1.0 / attackCooldown && !BattlePaused()) {
    StartRoutine(ShootPulse());
    lastAttackTime = now;
  }
}

// The handle can still give an object that is already marked for destruction, hence the second
// test.
engine::GameObject* Player::target() const {
  engine::GameObject* aimed = currentTarget.get();
  return aimed && !aimed->isDestroying() ? aimed : nullptr;
}

void Player::FindClosestTarget() {
  const glm::vec3 from = transform().position();
  SetTarget(registry_ ? registry_->Nearest(from, targetSearchRange)
                      : EnemyRegistry::Nearest(world(), from, targetSearchRange));
}

// The old marker goes first, so at most one exists. With no new target both handles end up empty,
// and with no template the target is still set, just without a marker.
void Player::SetTarget(engine::GameObject* newTarget) {
  if (engine::GameObject* marker = currentIndicator.get()) world().Destroy(*marker);
  currentIndicator = {};
  currentTarget = newTarget;
  if (!newTarget) return;
  const engine::GameObject* markerTemplate = aimIndicatorTemplate.get();
  if (!markerTemplate) return;
  engine::GameObject& marker =
      world().Instantiate(*markerTemplate, newTarget->transform().position(), glm::quat(1, 0, 0, 0));
  if (const engine::Camera* camera = engine::Camera::Main(world())) marker.transform().LookAt(camera->transform().position());
  currentIndicator = marker;
}

// The laser's end and the marker share this point, raised for a Boss1 enemy. Rotation and distance
// use the plain position instead.
glm::vec3 Player::AimPoint(const engine::GameObject& aimed) const {
  glm::vec3 point = aimed.transform().position();
  if (const Enemy* enemy = aimed.GetComponent<Enemy>(); enemy && enemy->enemyType == EnemyType::Boss1)
    point += kUp * Enemy::kBossEffectHeight;
  return point;
}

void Player::UpdateLaser() {
  engine::LineRenderer* line = lineRenderer.get();
  engine::GameObject* aimed = target();
  if (!aimed) {
    if (line) line->SetEnabled(false);
    return;
  }
  const glm::vec3 aim = AimPoint(*aimed);
  if (line) {
    line->SetEnabled(true);
    line->points.resize(2);
    line->points[0] = line->transform().position();
    line->points[1] = aim;
    // During a shot ShootPulse owns the colour; writing the base colour here would wipe out its
    // fade.
    if (!isShooting) SetLaserColor(kBaseColor);
  }
  if (engine::GameObject* marker = currentIndicator.get()) marker->transform().SetPosition(aim);
}

// Turns the body by heading alone, so it stays upright, while the gun follows the full direction
// at twice the rate. Each frame covers a share of the remaining turn: at rotateSpeed 5, a 0.02 s
// frame turns the body a tenth of the way. The cap at 1 keeps a long frame from overshooting.
void Player::RotateTowardsTarget() {
  engine::GameObject* aimed = target();
  if (!aimed) return;
  const glm::vec3 d = aimed->transform().position() - transform().position();
  // A target almost at the pivot gives no usable direction, and normalizing a zero vector would
  // give NaN.
  if (glm::dot(d, d) < 0.001f) return;
  const glm::vec3 direction = glm::normalize(d);
  // Straight up or down has no heading; any up axis but the world's then serves the look rotation.
  const glm::vec3 up = std::abs(direction.y) > 0.9999f ? glm::vec3(0, 0, 1) : kUp;
  const glm::quat look = glm::quatLookAtLH(direction, up);
  // The x, z order measures the angle from the +z axis: a target along +x gives a quarter turn.
  const glm::quat yaw = glm::angleAxis(std::atan2(direction.x, direction.z), kUp);
  const float delta = time().delta;
  transform().SetRotation(glm::slerp(transform().rotation(), yaw, std::min(1.f, delta * rotateSpeed)));
  if (engine::GameObject* barrel = gun.get())
    barrel->transform().SetRotation(glm::slerp(barrel->transform().rotation(), look, std::min(1.f, delta * rotateSpeed * 2)));
}

void Player::UpdateTargetDistanceUI() {
  GameManager* game = GameManager::instance.get();
  engine::Text* label = game ? game->distanceText.get() : nullptr;
  if (!label) return;
  engine::GameObject* aimed = target();
  if (!aimed) {
    label->text.assign(1, '-');  // not = "-", which GCC 12 flags with a false -Wrestrict
    return;
  }
  // A target 22 units away reads 7m, and one at 15 or nearer reads 0m, since the difference is
  // held at 0.
  const float distance = glm::length(aimed->transform().position() - transform().position());
  std::string text = FormatFixed(std::max(0.f, distance - kDistanceOffset), 0);
  text += 'm';
  label->text = std::move(text);
}

void Player::SetLaserColor(engine::Color color) {
  if (engine::LineRenderer* line = lineRenderer.get()) line->startColor = line->endColor = color;
}

// The damage lands before the first wait, so it does not depend on the fade. The fade then mixes
// yellow into magenta: 0.1 s in, t is 0.5 and alpha is 0.65. After the last step alpha jumps from
// 0.3 back to the base colour's 1.
engine::Routine Player::ShootPulse() {
  engine::GameObject* aimed = target();
  if (!aimed) co_return;
  isShooting = true;
  if (IEnemy* enemy = aimed->GetComponent<IEnemy>()) enemy->TakeDamage(attackPower);
  PlaySound("총", random().Range(1.f, 1.2f), 1);
  PlaySound("레이저", random().Range(1.f, 1.2f), 0.3f);
  float elapsed = 0;
  while (elapsed < kPulseSeconds) {
    elapsed += time().delta;
    const float t = std::clamp(elapsed / kPulseSeconds, 0.f, 1.f);
    engine::Color color = engine::Color::Lerp(kShootColor, kBaseColor, t);
    color.a = 1 - 0.7f * t;
    SetLaserColor(color);
    co_await engine::NextFrame{};
  }
  SetLaserColor(kBaseColor);
  isShooting = false;
}

void Player::TakeDamage(float dmg) {
  currentHp -= dmg;
  StatUIUpdate();
  GameManager* game = Reach(GameManager::instance, "GameManager");
  if (game) game->ActivateForSeconds(game->HitVolume.get(), 0.5f);
  if (CameraShake* shake = Reach(CameraShake::instance, "CameraShake")) shake->Shake(0.1f, 0.1f);
  StartRoutine(Cor_HitColorChange());
  PlaySound("플레이어타격", random().Range(1.f, 1.1f), 1);
  // Called on each hit; Die itself returns while any HP is left.
  Die();
}

engine::Routine Player::Cor_HitColorChange() {
  if (engine::SpriteRenderer* picture = spriteren.get()) {
    picture->color = engine::Color{1, 0, 0, 1};
    if (hitSprite) picture->sprite = hitSprite;
  }
  co_await engine::WaitSeconds{kHitSeconds};
  // The renderer is fetched again because it may have been destroyed during the wait.
  if (engine::SpriteRenderer* picture = spriteren.get()) {
    if (idleSprite) picture->sprite = idleSprite;
    picture->color = engine::Color::White();
  }
}

void Player::Die() {
  if (currentHp > 0) return;
  if (StageManager* stage = Reach(StageManager::instance, "StageManager")) stage->PreviousRound();
  // Refilled before the manager is looked up, so the turret is full again even if the early return
  // below is taken.
  currentHp = maxHp;
  StatUIUpdate();
  GameManager* game = Reach(GameManager::instance, "GameManager");
  if (!game) return;
  game->HideBossShield();
  game->MergeFieldReChange();
  game->BGMChange(false);
  game->RetryGuidePanelActive();
}

void Player::HPReset() {
  currentHp = maxHp;
  StatUIUpdate();
}

void Player::StatUIUpdate() {
  // 30 HP of 120 sets the bar to 0.25.
  if (engine::Slider* slider = hpSlider.get()) slider->SetValue(HpFraction(currentHp, maxHp));
  SetText(currentHpText, FormatNumber(currentHp));
  SetText(maxHpText, FormatNumber(maxHp));
  SetText(attackPowerText, FormatNumber(attackPower));
}

void Player::PlaySound(const char* soundName, float pitch, float volume) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(transform().position(), soundName, pitch, volume);
}

}  // namespace game
