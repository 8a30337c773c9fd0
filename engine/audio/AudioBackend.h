#pragma once
// Where voices sound: a device, or nothing at all. Every backend keeps each voice's play position, so a game
// without sound still knows when a clip has ended.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Names one started sound; 0 is no voice. Ids are never reused, so a stale id simply reads as ended.
using VoiceId = uint32_t;

struct VoiceSettings {
  float volume = 1;  // [0, 1]
  float pitch = 1;   // playback speed: 2 sounds an octave up and ends in half the time
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // For logs: "null", "sdl:pulseaudio".
  virtual std::string name() const = 0;
  // True when the player can hear it.
  virtual bool audible() const = 0;

  // 0 when nothing could start (an empty clip, every voice taken by loops).
  virtual VoiceId Play(AudioClipPtr clip, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void StopAll() = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Seconds into the clip (wrapping for loops); 0 once the voice has ended.
  virtual double Position(VoiceId voice) const = 0;
  virtual size_t VoiceCount() const = 0;

  virtual void SetMasterVolume(float volume) = 0;
  // A paused backend keeps every voice where it is.
  virtual void SetPaused(bool paused) = 0;
  virtual bool paused() const = 0;

  // Writes the next `frames` mono frames at AudioClip::kSampleRate and moves the voices on by as much.
  virtual void Mix(float* out, size_t frames) = 0;
  // Moves the voices on by `seconds` of real time without sound, for backends that have no device clock.
  virtual void Advance(double seconds) = 0;
};

}  // namespace engine
