/*
 * Runs one pooled sound from Init until its clip ends. OnFrame keeps it on its target's x and y,
 * and hands it back to the pool when playback stops or the target is gone.
 */
#include "game/scene_services/AudioObject.h"

#include "game/scene_services/ObjectPool.h"

namespace game {

void AudioObject::OnCreate() {
  audioSource = GetComponent<engine::AudioSource>();
  // Sources are two-dimensional: nothing fades or pans with distance.
  if (engine::AudioSource* source = audioSource.get()) source->SetLoop(false);
}

void AudioObject::Init(engine::AudioClipPtr newClip, float newPitch, float newVolume, engine::GameObject* follower) {
  clip = std::move(newClip);
  pitch = newPitch;
  volume = newVolume;
  follow = follower;
  // Recorded apart from the handle, so OnFrame can tell a target that was destroyed from a sound
  // that never had one.
  isFollowing = follower != nullptr;
  if (engine::AudioSource* source = audioSource.get()) {
    source->SetClip(clip);
    source->SetPitch(pitch);
    source->SetVolume(volume);
    source->Play();
  }
}

void AudioObject::OnFrame() {
  if (isFollowing) {
    engine::GameObject* target = follow.get();
    if (!target) {
      ObjectPool::ReturnToPool("AudioObject", gameObject());
      // Leaves before the playback check below, which could return the same object again.
      return;
    }
    const glm::vec3 at = target->transform().position();
    transform().SetPosition({at.x, at.y, zOffset});
  }
  engine::AudioSource* source = audioSource.get();
  if (!source || !source->isPlaying()) ObjectPool::ReturnToPool("AudioObject", gameObject());
}

}  // namespace game
