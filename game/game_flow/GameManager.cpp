/*
 * Changes the turret's stats for equipment, used items and timed buffs, and runs the effects that
 * go with them. Equipping and unequipping write the stat, redraw the HUD and then start a counting
 * animation on the upgrade panel. Timed buffs share statTimers: ApplyStatUpgrades adds the bonus
 * and starts one Cor_StatTimer per type, which takes the bonus off when its entry runs out. The
 * panel count and the timed object each have a single routine slot, so a new request replaces the
 * running one. Damage numbers and the music crossfade stand apart from the stats.
 */
#include "game/game_flow/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/scene_services/ObjectPool.h"
#include "game/shared/FormatNumber.h"
#include "game/shared/SetShown.h"
#include "game/tutorial/GuideManager.h"

namespace game {

namespace {

constexpr float kMusicOut = 0.5f;
constexpr float kMusicIn = 1;

constexpr engine::Color kRiseColor{0, 1, 0, 1};
constexpr engine::Color kFallColor{1, 0, 0, 1};
// The step and wait constants trade off: the larger the change, the bigger the step and the
// shorter the wait.
constexpr float kCountSteps = 50;     // a large change always counts in this many steps
constexpr float kCountMinStep = 1;    // a small one in steps of 1
constexpr float kCountLongestWait = 0.04f;
constexpr float kCountShortestWait = 0.005f;
constexpr float kCountWaitPerUnit = 1.f / 5000;

// Equal but for float noise: a bonus of 0 shows no panel.
bool AboutEqual(float a, float b) {
  // The tolerance grows with the values: around 1000 it is about 0.001. The tiny floor is for two
  // zeros, whose difference of 0 would otherwise fail the strict comparison.
  const float scale = std::max(std::abs(a), std::abs(b));
  return std::abs(b - a) < std::max(1e-6f * scale, 8 * std::numeric_limits<float>::denorm_min());
}

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}

}  // namespace

void GameManager::OnCreate() {
  // A later controller takes the field over.
  instance = this;
  world().time.targetFrameRate = 60;
}

std::string GameManager::FormatNumber(float num) { return game::FormatNumber(num); }

// The stat methods leave at once when this gives null, so no stat, timer or panel is touched
// halfway.
Player* GameManager::Turret() const {
  if (Player* turret = playerScript.get()) return turret;
  engine::log::Error("❌ GameManager.playerScript 가 없습니다: 능력치를 바꾸지 않습니다");
  return nullptr;
}

// ---- Equip bonus and the upgrade panel ----

void GameManager::ApplyStatUpgrade(MergeItemType type, int, float value) {
  Player* turret = Turret();
  if (!turret) return;
  // Types other than the two below leave both figures at 0, so the equality test further down
  // skips the panel.
  float before = 0;
  float after = 0;
  engine::SpriteRef icon;
  if (type == MergeItemType::HP) {
    before = turret->maxHp;
    after = before + value;
    // Current and maximum HP rise together: 50 of 100 with a bonus of 20 becomes 70 of 120.
    turret->currentHp += value;
    turret->maxHp = after;
    icon = heartSprite;
  } else if (type == MergeItemType::AttakPower) {
    before = turret->attackPower;
    after = before + value;
    turret->attackPower = after;
    icon = swordSprite;
  }
  if (turret->currentHp > turret->maxHp) turret->currentHp = turret->maxHp;
  turret->StatUIUpdate();

  if (!upgradeUIPanel || AboutEqual(before, after)) return;
  // A negative bonus is shown as a fall, with its size passed as a positive amount.
  if (after < before)
    UpgradePanel_Down(icon, before, after, before - after);
  else
    UpgradePanel(icon, before, after, after - before);
}

void GameManager::RemoveStatUpgrade(MergeItemType type, int, float value) {
  Player* turret = Turret();
  if (!turret) return;
  float before = 0;
  float after = 0;
  engine::SpriteRef icon;
  if (type == MergeItemType::HP) {
    before = turret->maxHp;
    after = before - value;
    // Current HP loses the bonus as well, held between 0 and the new maximum: taking 50 from 90 of
    // 120 leaves 40 of 70, and from 30 of 120 leaves 0 of 70.
    turret->currentHp = std::max(std::min(turret->currentHp - value, after), 0.f);
    turret->maxHp = after;
    icon = heartSprite;
  } else if (type == MergeItemType::AttakPower) {
    before = turret->attackPower;
    after = before - value;
    turret->attackPower = after;
    icon = swordSprite;
  }
  turret->StatUIUpdate();
  // No equality test here: taking off a bonus of 0 still shows the panel.
  if (upgradeUIPanel) UpgradePanel_Down(icon, before, after, value);
}

void GameManager::ShowUpgradePanel(engine::SpriteRef sprite) {
  // Off and on again replays the panel's own entrance.
  if (engine::GameObject* panel = upgradeUIPanel.get()) {
    panel->SetActive(false);
    panel->SetActive(true);
  }
  if (engine::Image* icon = upgradePanelIcon.get()) icon->sprite = std::move(sprite);
  // The earlier count must stop before a new one starts, or both would write the same labels.
  StopRoutine(abilityAnimRoutine);
}

void GameManager::UpgradePanel(engine::SpriteRef sprite, float baseability, float newability, float upgradeValue) {
  ShowUpgradePanel(std::move(sprite));
  abilityAnimRoutine = StartRoutine(AbilityIncreaseAnim(baseability, newability, upgradeValue));
}

void GameManager::UpgradePanel_Down(engine::SpriteRef sprite, float baseability, float newability,
                                    float decreaseValue) {
  ShowUpgradePanel(std::move(sprite));
  abilityAnimRoutine = StartRoutine(AbilityDecreaseAnim(baseability, newability, decreaseValue));
}

engine::Routine GameManager::AbilityIncreaseAnim(float baseability, float newability, float upgradeValue) {
  return CountAbility(baseability, newability, upgradeValue, +1);
}

engine::Routine GameManager::AbilityDecreaseAnim(float baseability, float newability, float decreaseValue) {
  return CountAbility(baseability, newability, decreaseValue, -1);
}

// Counts the shown figure from the old value to the new one, upwards for a positive direction. The
// stat itself is already changed by then, so stopping the count midway affects the label alone.
engine::Routine GameManager::CountAbility(float baseability, float newability, float change, int direction) {
  const bool rise = direction > 0;
  if (engine::Text* label = upgradeText.get()) label->color = rise ? kRiseColor : kFallColor;
  const std::string changeText = (rise ? "▲" : "▼") + FormatNumber(change);
  // An infinite or NaN figure would never be reached step by step: show where it ends and stop.
  if (!std::isfinite(baseability) || !std::isfinite(newability)) {
    SetText(abilityText, FormatNumber(newability));
    SetText(upgradeText, changeText);
    co_return;
  }
  float current = baseability;
  const float diff = rise ? newability - baseability : baseability - newability;
  // A change of 100 waits 0.04 - 0.02 = 0.02 s between steps; from 175 upwards the wait stays at
  // 0.005 s.
  const float waitTime =
      std::clamp(kCountLongestWait - diff * kCountWaitPerUnit, kCountShortestWait, kCountLongestWait);
  // A change of 100 takes 50 steps of 2, and a change of 10 takes 10 steps of 1.
  const float step = std::max(diff / kCountSteps, kCountMinStep);
  while (rise ? current < newability : current > newability) {
    // Clamping to the target makes the last step land on it exactly, which ends the loop.
    const float next = rise ? std::min(current + step, newability) : std::max(current - step, newability);
    // Far from zero a step can be finer than the float's spacing and would leave `current` where it is.
    current = next == current ? newability : next;
    SetText(abilityText, FormatNumber(current));
    SetText(upgradeText, changeText);
    co_await engine::WaitSeconds{waitTime};
  }
}

// ---- Used items and timed buffs ----

void GameManager::StatUpgrade(MergeItemType itemType, float val) {
  Player* turret = Turret();
  if (!turret) return;
  switch (itemType) {
    case MergeItemType::AttakPower: turret->attackPower += val; break;
    case MergeItemType::HP:
      turret->currentHp += val;
      turret->maxHp += val;
      break;
    case MergeItemType::AttackSpeedPotion: turret->attackCooldown += val; break;
    case MergeItemType::HpHeal:
      // At full HP a heal is spent for nothing.
      if (turret->currentHp < turret->maxHp) turret->currentHp = std::min(turret->currentHp + val, turret->maxHp);
      break;
    case MergeItemType::Boom:
    case MergeItemType::BossShield: break;
  }
  turret->StatUIUpdate();
  SetShown(plusPanel, false);
}

// A missing entry reads as 0 and is not inserted, because ApplyStatUpgrades takes an existing
// entry to mean that a buff is running.
float GameManager::TimeLeft(MergeItemType itemType) const {
  const auto entry = statTimers.find(itemType);
  return entry == statTimers.end() ? 0.f : entry->second;
}

// Starts a timed buff or extends the one already running for that type. A second routine for the
// same type would drain the shared time twice as fast, so a repeat changes the entry and returns.
void GameManager::ApplyStatUpgrades(MergeItemType itemType, float val, float duration) {
  Player* turret = Turret();
  if (!turret) return;
  if (const auto running = statTimers.find(itemType); running != statTimers.end()) {
    if (itemType == MergeItemType::AttackSpeedPotion) {
      // The larger bonus applies, never both.
      if (val > activeAttackSpeedVal) {
        // Swaps the bonuses: a rate of 2.5 that includes 0.5 becomes 3 when a bonus of 1 arrives.
        turret->attackCooldown = turret->attackCooldown - activeAttackSpeedVal + val;
        activeAttackSpeedVal = val;
        turret->StatUIUpdate();
      }
      // Potion time adds up even when the new bonus is not larger: 4 s left plus 10 s gives 14 s.
      running->second += duration;
    } else {
      // Other types keep the longer time, so 4 s left and a new 10 s gives 10 s. The new val is
      // not added, which matches the timer: it takes off the val it was started with.
      running->second = std::max(running->second, duration);
    }
    return;
  }

  switch (itemType) {
    case MergeItemType::AttackSpeedPotion:
      turret->attackCooldown += val;
      SetShown(attackSpeedVolume, true);
      SetShown(attackSpeedEffect, true);
      activeAttackSpeedVal = val;
      break;
    case MergeItemType::HP:
      turret->currentHp += val;
      turret->maxHp += val;
      break;
    case MergeItemType::AttakPower: turret->attackPower += val; break;
    default: break;
  }
  turret->StatUIUpdate();
  // The entry has to exist before the routine starts, since the routine reads its time from there
  // and would end at once on 0.
  statTimers[itemType] = duration;
  StartRoutine(Cor_StatTimer(itemType, val));
}

engine::Routine GameManager::Cor_StatTimer(MergeItemType itemType, float val) {
  float maxDuration = TimeLeft(itemType);
  while (TimeLeft(itemType) > 0) {
    float& left = statTimers[itemType];
    // A top-up raises the bar's full scale, so the bar jumps back to full.
    maxDuration = std::max(maxDuration, left);
    left -= time().delta;
    if (itemType == MergeItemType::AttackSpeedPotion) {
      if (engine::Slider* bar = attackSpeedSlider.get()) {
        bar->gameObject().SetActive(true);
        bar->SetValue(maxDuration > 0 ? left / maxDuration : 0);
      }
    }
    co_await engine::NextFrame{};
  }

  if (Player* turret = Turret()) {
    switch (itemType) {
      case MergeItemType::AttackSpeedPotion:
        // Takes off the bonus now in force rather than val, since a stronger potion may have
        // replaced the one that started this routine.
        turret->attackCooldown -= activeAttackSpeedVal;
        activeAttackSpeedVal = 0;
        SetShown(attackSpeedVolume, false);
        SetShown(attackSpeedEffect, false);
        if (engine::Slider* bar = attackSpeedSlider.get()) bar->gameObject().SetActive(false);
        break;
      case MergeItemType::HP:
        turret->maxHp -= val;
        // Current HP is capped, not reduced by the bonus: when a bonus of 50 ends, 130 of 150
        // becomes 100 of 100, while 40 of 150 stays at 40.
        turret->currentHp = std::min(turret->currentHp, turret->maxHp);
        break;
      case MergeItemType::AttakPower: turret->attackPower -= val; break;
      default: break;
    }
    turret->StatUIUpdate();
  }
  // Erased last and even without a turret, so the next buff of this type starts afresh instead of
  // extending an ended one.
  statTimers.erase(itemType);
}

// Shows one object at a time for a while. A stopped routine no longer reaches its own hiding step,
// so the earlier object is hidden here before the new one takes its place.
void GameManager::ActivateForSeconds(engine::GameObject* go, float time) {
  if (activeRoutine) {
    StopRoutine(activeRoutine);
    SetShown(activeObject, false);
  }
  activeObject = go;
  activeRoutine = StartRoutine(Cor_ActivateForSeconds(activeObject, time));
}

engine::Routine GameManager::Cor_ActivateForSeconds(engine::Handle<engine::GameObject> go, float time) {
  SetShown(go, true);
  // Both the routine and activeObject hold handles, as the object may be destroyed during this
  // wait.
  co_await engine::WaitSeconds{time};
  SetShown(go, false);
  // Clearing the slot tells the next call that there is nothing left to stop or hide.
  activeRoutine = {};
  activeObject = {};
}

void GameManager::SpawnDamageText(float damage, const engine::GameObject& pos) {
  glm::vec3 at = pos.transform().position();
  at.z -= 2;
  engine::GameObject* number = ObjectPool::SpawnFromPool("DamageText", at, glm::quat(1, 0, 0, 0));
  if (!number) return;
  if (engine::Text* label = number->GetComponentInChildren<engine::Text>(true)) label->text = FormatNumber(damage);
}

// Fades the music out, changes the clip at silence and fades back in, 1.5 s in all.
void GameManager::BGMChange(bool isBoss) {
  engine::AudioSource* source = bgmSource.get();
  if (!source) return;
  // A fade still running would go on writing the volume against the new one.
  engine::Tweens::Kill(*source);
  // The slider is preferred because the source may be caught in mid-fade: with the slider at 0.8
  // and the source at 0.3, the music comes back to 0.8.
  const float volume = bgmVolumeSlider ? bgmVolumeSlider->value() : source->volume();
  engine::Handle<engine::AudioSource> music(source);
  auto getVolume = [music] { return music ? music->volume() : 0.f; };
  auto setVolume = [music](float v) {
    if (engine::AudioSource* s = music.get()) s->SetVolume(v);
  };
  engine::Tweens::Float(*source, getVolume, setVolume, 0, kMusicOut)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self = engine::Handle<GameManager>(this), music, isBoss, volume, getVolume, setVolume] {
        engine::AudioSource* s = music.get();
        const GameManager* game = self.get();
        // The source or this manager may be gone by the time the fade-out completes, so both are
        // checked through their handles.
        if (!s || !game) return;
        s->SetClip(isBoss ? game->BossBGM : game->stageBGM);
        s->Play();
        engine::Tweens::Float(*s, getVolume, setVolume, volume, kMusicIn).SetEase(engine::Ease::OutQuad);
      });
}

}  // namespace game
