#include "game/game_flow/GameManager.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/scene_services/ObjectPool.h"
#include "game/shared/FormatNumber.h"
#include "game/tutorial/GuideManager.h"

namespace game {

namespace {

constexpr float kFlipSeconds = 0.25f;
constexpr float kFlipHideAfter = 0.1f;
constexpr float kFlipAway = 106;    // degrees about x: the side turning out
constexpr float kFlipFrom = -74;    // the side turning in starts here
constexpr float kMusicOut = 0.5f;
constexpr float kMusicIn = 1;

engine::Tween FlipTo(engine::GameObject& object, float degrees) {
  return engine::Tweens::LocalRotate(object.transform(), {degrees, 0, 0}, kFlipSeconds)
      .SetEase(engine::Ease::OutCubic)
      .SetUpdate(true);
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void GameManager::OnCreate() {
  // A later controller takes the field over.
  instance = this;
  world().time.targetFrameRate = 60;
}

std::string GameManager::FormatNumber(float num) { return game::FormatNumber(num); }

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
  co_await engine::WaitSeconds{time};
  SetShown(go, false);
  activeRoutine = {};
  activeObject = {};
}

void GameManager::SpawnDamageText(float damage, const engine::GameObject& pos) {
  glm::vec3 at = pos.transform().position();
  at.z -= 2;
  engine::GameObject* number = ObjectPool::SpawnFromPool("DamageText", at);
  if (!number) return;
  if (engine::Text* label = number->GetComponentInChildren<engine::Text>(true)) label->text = FormatNumber(damage);
}

void GameManager::MergeFieldReChange() {
  if (!isSkillActive) return;
  if (fieldRoutine) StopRoutine(fieldRoutine);
  KillFieldTweens();
  fieldRoutine = StartRoutine(ReChangeFieldRoutine());
}

void GameManager::KillFieldTweens() {
  if (engine::Image* field = mergeField.get()) {
    engine::Tweens::Kill(field->gameObject());
    engine::Tweens::Kill(*field);
  }
  for (const auto* object : {&mergeFieldGo, &bossMergeField})
    if (engine::GameObject* o = object->get()) engine::Tweens::Kill(*o);
}

engine::Routine GameManager::ReChangeFieldRoutine() {
  KillFieldTweens();
  if (engine::GameObject* boss = bossMergeField.get()) FlipTo(*boss, kFlipAway);
  SetShown(reloadFalseUI, false);
  if (engine::PressEvents* press = reloadBtnPressEvents.get()) press->SetEnabled(true);
  co_await engine::WaitRealSeconds{kFlipHideAfter};
  SetShown(bossMergeField, false);
  engine::GameObject* field = mergeField ? &mergeField->gameObject() : nullptr;
  for (engine::GameObject* side : {field, mergeFieldGo.get()}) {
    if (!side) continue;
    side->transform().SetLocalEulerAngles({kFlipFrom, 0, 0});
    side->SetActive(true);
    FlipTo(*side, 0);
  }
  for (const auto& item : spawnedBossItems)
    if (engine::GameObject* copy = item.get()) world().Destroy(*copy);
  spawnedBossItems.clear();
  // The board's own items get their rotation reset by the board manager once it lists them here.
}

void GameManager::BGMChange(bool isBoss) {
  engine::AudioSource* source = bgmSource.get();
  if (!source) return;
  engine::Tweens::Kill(*source);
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
        if (!s || !game) return;
        s->SetClip(isBoss ? game->BossBGM : game->stageBGM);
        s->Play();
        engine::Tweens::Float(*s, getVolume, setVolume, volume, kMusicIn).SetEase(engine::Ease::OutQuad);
      });
}

void GameManager::RetryGuidePanelActive() {
  if (retryGuideActive) return;
  SetShown(retryGuidePanel, true);
  if (GuideManager* guide = GuideManager::instance.get()) guide->isGuidePanel = true;
  retryGuideActive = true;
}

}  // namespace game
