/*
 * Plays sounds by name through objects taken from ObjectPool. OnCreate turns the authored list
 * into the dictionary PlaySound reads and ties the slider to masterVolume. That volume is
 * multiplied in when a sound starts, so a later slider move does not reach sounds already playing.
 */
#include "game/scene_services/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/scene_services/AudioObject.h"
#include "game/scene_services/ObjectPool.h"

namespace game {

void AudioManager::OnCreate() {
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  world().KeepAcrossLoad(gameObject());
  for (const SoundData& entry : soundDataList) {
    if (!soundDict.emplace(entry.name, entry.clip).second)
      engine::log::Warning("중복된 사운드 이름: {}", entry.name);
  }
  if (engine::Slider* slider = volumeSlider.get()) {
    // Set before subscribing, so the first value does not count as a change.
    slider->SetValue(masterVolume);
    // The listener holds a handle rather than the bare pointer, so a slider that outlives the
    // manager finds nothing to call.
    slider->onValueChanged.AddListener([self = engine::Handle<AudioManager>(this)](float value) {
      if (AudioManager* manager = self.get()) manager->OnVolumeChanged(value);
    });
  }
}

void AudioManager::PlaySound(glm::vec3 position, const std::string& soundName, float pitch, float volume,
                             engine::GameObject* follower) {
  auto it = soundDict.find(soundName);
  if (it == soundDict.end()) {
    engine::log::Warning("사운드 '{}' 없음!", soundName);
    return;
  }
  // Only x and y of the position are used; the depth is the one shared by sound objects.
  engine::GameObject* object =
      ObjectPool::SpawnFromPool("AudioObject", glm::vec3(position.x, position.y, AudioObject::zOffset));
  if (!object) return;
  if (auto* sound = object->GetComponent<AudioObject>())
    sound->Init(it->second, pitch, masterVolume * volume, follower);
}

}  // namespace game
