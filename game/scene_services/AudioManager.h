#pragma once
// Sound effects by name: each plays once on a pooled sound object. The manager survives scene loads and a later
// copy never takes over.
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Event.h"
#include "engine/ui/Slider.h"

namespace game {

// One entry of the authored sound table.
struct SoundData {
  std::string name;
  engine::AudioClipPtr clip;
};

class AudioManager : public engine::Component {
 public:
  static inline engine::Handle<AudioManager> instance;

  std::vector<SoundData> soundDataList;
  engine::Handle<engine::GameObject> audioObjectTemplate;  // the pool's template; sounds come from the pool
  std::unordered_map<std::string, engine::AudioClipPtr> soundDict;
  engine::Handle<engine::Slider> volumeSlider;
  float masterVolume = 1;

  void PlaySound(glm::vec3 position, const std::string& soundName, float pitch = 1, float volume = 1,
                 engine::GameObject* follower = nullptr);
  void OnVolumeChanged(float value) { masterVolume = value; }

  void OnCreate() override;
};

}  // namespace game
