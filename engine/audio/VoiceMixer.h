#pragma once
// The voices every backend plays and the one mixer they share: linear-interpolated resampling for pitch,
// per-voice and master volume, clipping to [-1, 1]. Not thread-safe; a device backend locks around it.
#include <cstddef>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class VoiceMixer {
 public:
  // Beyond this the oldest one-shot voice gives way; a wall of simultaneous sounds is noise anyway.
  static constexpr size_t kMaxVoices = 48;

  VoiceId Play(AudioClipPtr clip, const VoiceSettings& settings);
  void Stop(VoiceId voice);
  void StopAll() { voices_.clear(); }
  void SetVolume(VoiceId voice, float volume);
  void SetPitch(VoiceId voice, float pitch);
  void SetLoop(VoiceId voice, bool loop);
  bool IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }
  double Position(VoiceId voice) const;
  size_t VoiceCount() const { return voices_.size(); }

  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  void Mix(float* out, size_t frames);
  void Advance(double seconds);

 private:
  struct Voice {
    VoiceId id;
    AudioClipPtr clip;
    double position;  // in clip frames
    float volume;
    float pitch;
    bool loop;
  };

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  // Moves the voice by `frames` clip frames; false once a one-shot voice has run off its clip's end.
  static bool Move(Voice& voice, double frames);
  // Adds the voice into `out`; false once a one-shot voice has run off its end.
  static bool MixVoice(Voice& voice, float gain, float* out, size_t frames);

  std::vector<Voice> voices_;  // in start order, so the front is the oldest
  VoiceId nextId_ = 1;
  float master_ = 1;
  bool paused_ = false;
};

}  // namespace engine
