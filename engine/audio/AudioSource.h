#pragma once
// A sound emitter on a scene object (2D: no distance or panning). Play() sounds the source's own clip, from its
// start, replacing what Play() started before; one-shots layer on top and overlap each other freely. A looping
// source is the game's music player. Every voice stops when the source is disabled, its object deactivated or
// destroyed.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  // A copy has the authored settings but none of the original's voices.
  AudioSource(const AudioSource& other);

  // Starts the clip at the source's creation step, as a scene's music source does.
  bool playOnAwake = false;

  const AudioClipPtr& clip() const { return clip_; }
  // Swapping the clip stops the sound of the old one, so the next Play() starts the new clip from its start.
  void SetClip(AudioClipPtr clip);
  float volume() const { return volume_; }
  // Clamped to [0, 1]; sounding voices follow at once (one-shots keep their scale).
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  void Play();
  // Stops Play()'s voice and every one-shot.
  void Stop();
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);

  // True from Play() until the clip has run out (never, while looping) or Stop().
  bool isPlaying() const;
  // Seconds into the clip Play() started; 0 when it is not playing. (Component::time() is the frame clock.)
  double playbackTime() const;
  // Voices of this source still sounding: Play()'s and the one-shots.
  size_t voiceCount() const;

  void OnCreate() override {
    if (playOnAwake && clip_) Play();
  }
  void OnDisabled() override { Stop(); }
  void OnDestroyed() override { Stop(); }
  void Describe(nlohmann::json& out) const override;

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };

  // Null, after a warning, when a voice cannot start here.
  AudioBackend* BackendToStart(const AudioClipPtr& clip, const char* what) const;
  AudioBackend* Backend() const;
  void ForgetEndedOneShots(AudioBackend& backend);

  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  VoiceId voice_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
