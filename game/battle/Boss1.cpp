#include "game/battle/Boss1.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/Player.h"
#include "game/game_flow/GameManager.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/scene_services/AudioManager.h"
#include "game/shared/SetShown.h"
#include "game/tutorial/GuideManager.h"

namespace game {

void Boss1::OnFirstFrame() {
  Enemy::OnFirstFrame();
  skillActiveTimer_ = 0;
  skillTimer_ = skillCoolTime;
  skillRunning_ = false;
  // A new boss no longer clears the flag outright: another boss of the wave may be in its skill.
  if (GameManager* game = GameManager::instance.get()) game->isSkillActive = OtherBossInSkill();
}

void Boss1::OnFrame() {
  const GuideManager* guide = GuideManager::instance.get();
  if (guide && guide->isGuidePanel) return;
  Enemy::OnFrame();
  GameManager* game = GameManager::instance.get();
  if (!game || isDead) return;
  if (skillRunning_) {
    skillActiveTimer_ -= time().delta;
    ShowCount(*game, skillActiveTimer_);
    if (skillActiveTimer_ <= 0) EndSkill(*game);
    return;
  }
  // Another boss's countdown is not this one's to clear.
  if (!game->isSkillActive) ClearCount(*game);
  skillTimer_ -= time().delta;
  if (skillTimer_ <= 0) {
    UseSkill(*game);
    skillTimer_ = skillCoolTime;
  }
}

bool Boss1::OtherBossInSkill() const {
  for (const Boss1* boss : world().FindObjectsOfType<Boss1>())
    if (boss != this && boss->skillRunning_ && !boss->isDead && !boss->gameObject().isDestroying()) return true;
  return false;
}

void Boss1::UseSkill(GameManager& game) {
  if (skillRunning_) return;
  // A second boss joins a swap already up rather than flipping the board again.
  const bool fieldTaken = game.isSkillActive && OtherBossInSkill();
  if (!fieldTaken)
    if (MergeItemManager* board = MergeItemManager::instance.get()) board->ForceReleaseAllItems();
  engine::log::Info("보스 스킬 발동!");
  if (!fieldTaken) game.MergeFieldChange();
  skillRunning_ = true;
  game.isSkillActive = true;
  skillActiveTimer_ = skillDuration;
  shownCount_ = -1;
  SetShown(skillEffect, true);
  StartRoutine(Cor_SkillShake());
}

void Boss1::EndSkill(GameManager& game) {
  engine::log::Info("보스 스킬 종료!");
  skillRunning_ = false;
  // The swap back acts only while the flag is up, so the field goes back before the flag drops.
  if (!OtherBossInSkill()) {
    game.MergeFieldReChange();
    game.isSkillActive = false;
    ClearCount(game);
  }
  SetShown(skillEffect, false);
  PlaySoundHere("보스레이저", 1);
  if (game.bossShieldActive) {
    StartRoutine(Cor_ShieldBreak());
    if (engine::ParticleSystem* burst = shieldSkillEffect.get()) {
      // The shield stands over the turret: it breaks there, not at the boss.
      if (const engine::GameObject* shield = game.bossShield.get())
        burst->transform().SetPosition(shield->transform().position());
      burst->Play();
    }
  } else {
    StartRoutine(Cor_Attack(kBarrageFactor * attackPower));
    if (engine::ParticleSystem* sparks = skillEffect2.get()) sparks->Play();
  }
}

void Boss1::AbandonSkill(GameManager& game) {
  if (!skillRunning_) return;
  skillRunning_ = false;
  SetShown(skillEffect, false);
  if (OtherBossInSkill()) return;
  // After a fall the field is on its way back already; flipping it again would show twice.
  if (game.bossFieldUp()) game.MergeFieldReChange();
  game.isSkillActive = false;
  ClearCount(game);
}

void Boss1::ShowCount(GameManager& game, float secondsLeft) {
  engine::Text* label = game.bossSkillCountText.get();
  if (!label) return;
  const int whole = std::max(0, int(std::ceil(secondsLeft)));
  if (whole != shownCount_) {
    label->text = std::to_string(whole);
    shownCount_ = whole;
  }
  label->gameObject().SetActive(true);
  // Over the boss's head, wherever it stands on screen.
  const engine::Canvas* canvas = game.canvas.get();
  auto* rect = label->gameObject().GetComponent<engine::RectTransform>();
  engine::RectTransform* parent = rect ? rect->parentRect() : nullptr;
  if (!canvas || !parent) return;
  const glm::vec3 head = transform().position() + glm::vec3(0, kCountHeight, 0);
  const glm::vec3 screen = canvas->WorldToScreen(head);
  const auto local = parent->ScreenToLocal(glm::vec2(screen));
  if (!local) return;
  // A boss far down the field would put its count behind the chapter text: it never rises above the HUD's bars.
  const float highest = parent->size().y / 2 - kCountTopMargin - rect->size().y / 2;
  const glm::vec2 centre{0.5f, 0.5f};
  if (rect->anchorMin() != centre || rect->anchorMax() != centre) rect->SetAnchors(centre, centre);
  // A boss at rest keeps its count where it is, so the layout is not redone every frame.
  const glm::vec2 at{local->x, std::min(local->y, highest)};
  if (glm::distance(rect->anchoredPosition(), at) > kCountStillDistance) rect->SetAnchoredPosition(at);
}

void Boss1::ClearCount(GameManager& game) {
  shownCount_ = -1;
  engine::Text* label = game.bossSkillCountText.get();
  if (!label || (label->text.empty() && !label->gameObject().activeSelf())) return;
  label->text.clear();
  label->gameObject().SetActive(false);
}

engine::Routine Boss1::Cor_SkillShake() {
  for (int pass = 0; pass < kChargeCount; ++pass) {
    PlaySoundHere("차지", random().Range(1.f, 1.2f));
    co_await engine::WaitSeconds{kChargeInterval};
  }
}

engine::Routine Boss1::Cor_ShieldBreak() {
  co_await engine::WaitSeconds{kShieldBreakSeconds};
  if (GameManager* game = GameManager::instance.get()) game->HideBossShield();
}

engine::Routine Boss1::Cor_Attack(float totalDamage) {
  const float perTick = totalDamage / float(kBarrageTicks);
  for (int tick = 0; tick < kBarrageTicks; ++tick) {
    GameManager* game = GameManager::instance.get();
    if (Player* turret = game ? game->playerScript.get() : nullptr) turret->TakeDamage(perTick);
    if (laserBeam) StartRoutine(FlashBeam());
    co_await engine::WaitSeconds{kBarrageTickSeconds};
  }
  // A shield raised during the barrage is spent with it: picture and flag go together.
  if (GameManager* game = GameManager::instance.get()) game->HideBossShield();
}

engine::Routine Boss1::FlashBeam() {
  engine::LineRenderer* beam = laserBeam.get();
  GameManager* game = GameManager::instance.get();
  const engine::GameObject* turret = game ? game->player.get() : nullptr;
  if (!beam || !turret) co_return;
  beam->points = {transform().position() + glm::vec3(0, kBossEffectHeight, 0), turret->transform().position()};
  beam->gameObject().SetActive(true);
  co_await engine::WaitSeconds{kBeamFlashSeconds};
  if (engine::LineRenderer* b = laserBeam.get()) b->gameObject().SetActive(false);
}

void Boss1::Attack() {
  const GameManager* game = GameManager::instance.get();
  if (game && (game->isSkillActive || game->bossShieldActive)) return;
  Enemy::Attack();
  // As for the bat, the blow lands even when the lunge was refused.
  if (Player* turret = game ? game->playerScript.get() : nullptr) turret->TakeDamage(attackPower);
}

void Boss1::Die() {
  if (isDead || currentHp > 0) return;
  isDead = true;
  PlaySoundHere("죽음", random().Range(1.f, 1.2f));
  PlaySoundHere("죽음2", random().Range(1.f, 1.2f));
  if (onDead.listenerCount() > 0) onDead.Invoke();
  DropGold();
  LeaveDieSprite();
  if (GameManager* game = GameManager::instance.get()) {
    game->BGMChange(false);
    game->HideBossShield();
    AbandonSkill(*game);
  }
  world().Destroy(gameObject());
}

void Boss1::OnDestroyed() {
  // A boss dropped with its wave (a fall, a stage load) takes its skill and countdown with it.
  if (GameManager* game = GameManager::instance.get()) AbandonSkill(*game);
}

void Boss1::PlaySoundHere(const char* soundName, float pitch) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(transform().position(), soundName, pitch, 1);
}

}  // namespace game
