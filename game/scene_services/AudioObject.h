#pragma once
// One pooled sound: plays its clip once and gives itself back when it has ended.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class AudioObject : public engine::Component {
 public:
  static constexpr float zOffset = -5;  // the depth every sound object is placed at

  engine::Handle<engine::AudioSource> audioSource;
  engine::AudioClipPtr clip;
  float pitch = 1;
  float volume = 1;
  engine::Handle<engine::GameObject> follow;
  bool isFollowing = false;

  void Init(engine::AudioClipPtr clip, float pitch, float volume, engine::GameObject* follower);

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace game
