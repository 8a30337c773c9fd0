/*
 * Keeps a source's settings and the ids of its voices, while the sound itself lives in the
 * backend, looked up through the world on every call. Setters store the value first and then pass
 * it to voices already sounding, so settings made without an AudioSystem still apply to later
 * starts. Both ways of starting a sound pass through one gate that warns and refuses. Ended voices
 * are not reported back: their ids stay here, reading as not playing, until replaced or dropped.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The voice id and one-shot list are left at their defaults; with shared ids, stopping the copy
// would silence the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_) {}

void AudioSource::SetClip(AudioClipPtr clip) {
  // Compares pointers, so setting the same clip again leaves its voice sounding.
  if (clip == clip_) return;
  if (AudioBackend* backend = Backend()) backend->Stop(voice_);
  voice_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // std::clamp would let NaN through, so it is caught first; infinity also becomes 0, not 1.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  AudioBackend* backend = Backend();
  if (!backend) return;
  backend->SetVolume(voice_, volume_);
  // At volume 0.5, a one-shot of scale 0.4 sounds at 0.2.
  for (const OneShot& shot : oneShots_) backend->SetVolume(shot.voice, volume_ * shot.scale);
}

void AudioSource::SetPitch(float pitch) {
  // Unlike a bad volume, a bad pitch leaves the previous value in force.
  if (!std::isfinite(pitch) || pitch <= 0) {
    log::Warning("AudioSource on '{}': pitch {} ignored, it must be above 0", gameObject().path(), pitch);
    return;
  }
  pitch_ = pitch;
  AudioBackend* backend = Backend();
  if (!backend) return;
  backend->SetPitch(voice_, pitch_);
  for (const OneShot& shot : oneShots_) backend->SetPitch(shot.voice, pitch_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioBackend* backend = Backend()) backend->SetLoop(voice_, loop_);
}

void AudioSource::Play() {
  AudioBackend* backend = BackendToStart(clip_, "play");
  if (!backend) return;
  // Stopped before its id is overwritten, or a looping voice would sound on with nothing left to
  // stop it.
  backend->Stop(voice_);
  voice_ = backend->Play(clip_, {volume_, pitch_, loop_});
}

void AudioSource::Stop() {
  AudioBackend* backend = Backend();
  if (backend) {
    backend->Stop(voice_);
    for (const OneShot& shot : oneShots_) backend->Stop(shot.voice);
  }
  voice_ = 0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  AudioBackend* backend = BackendToStart(clip, "play a one-shot");
  if (!backend) return;
  // Pruning at each new one-shot keeps the list from growing with every sound played.
  ForgetEndedOneShots(*backend);
  float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 0.0f;
  if (VoiceId voice = backend->Play(std::move(clip), {volume_ * scale, pitch_, false}))
    oneShots_.push_back({voice, scale});
}

bool AudioSource::isPlaying() const {
  AudioBackend* backend = Backend();
  return backend && backend->IsPlaying(voice_);
}

double AudioSource::playbackTime() const {
  AudioBackend* backend = Backend();
  return backend ? backend->Position(voice_) : 0.0;
}

size_t AudioSource::voiceCount() const {
  AudioBackend* backend = Backend();
  if (!backend) return 0;
  size_t count = backend->IsPlaying(voice_) ? 1 : 0;
  for (const OneShot& shot : oneShots_) count += backend->IsPlaying(shot.voice) ? 1 : 0;
  return count;
}

void AudioSource::Describe(nlohmann::json& out) const {
  out["clip"] = clip_ ? clip_->name() : "";
  out["playing"] = isPlaying();
  out["volume"] = volume_;
}

AudioBackend* AudioSource::BackendToStart(const AudioClipPtr& clip, const char* what) const {
  // Checked first because the later warnings read the clip's name.
  if (!clip) {
    log::Warning("AudioSource on '{}' cannot {}: no clip", gameObject().path(), what);
    return nullptr;
  }
  // Checked by hand, not by isActiveAndEnabled(), so a source may start playing from its own creation step.
  if (!enabled() || !gameObject().activeInHierarchy() || isDestroying()) {
    log::Warning("AudioSource on '{}' cannot {} '{}': the source is disabled or its object inactive",
                 gameObject().path(), what, clip->name());
    return nullptr;
  }
  AudioBackend* backend = Backend();
  if (!backend)
    log::Warning("AudioSource on '{}' cannot {} '{}': the world has no AudioSystem", gameObject().path(), what,
                 clip->name());
  return backend;
}

AudioBackend* AudioSource::Backend() const {
  AudioSystem* system = world().GetSystem<AudioSystem>();
  return system ? &system->backend() : nullptr;
}

void AudioSource::ForgetEndedOneShots(AudioBackend& backend) {
  std::erase_if(oneShots_, [&](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
}

}  // namespace engine
