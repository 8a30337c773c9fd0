#pragma once
// Plays voices through an SDL audio device. SDL's audio thread pulls frames from our own mixer (float mono at
// 44100 Hz; SDL converts to whatever the device wants), so pitch works the same as everywhere else.
// With SDL_AUDIODRIVER=dummy the device opens and keeps real time without making a sound.
#include <SDL2/SDL_audio.h>

#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
  struct Key {};

 public:
  // Null, with the reason in `error`, when no device opens; give both to AudioSystem so the game runs on silent.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);

  SdlAudioBackend(Key, SDL_AudioDeviceID device, std::string driver);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  std::string name() const override { return "sdl:" + driver_; }
  bool audible() const override;

  VoiceId Play(AudioClipPtr clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsPlaying(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  size_t VoiceCount() const override;

  void SetMasterVolume(float volume) override;
  void SetPaused(bool paused) override;
  bool paused() const override;

  void Mix(float* out, size_t frames) override;
  // The device's own clock moves the voices.
  void Advance(double) override {}

 private:
  static void SDLCALL Fill(void* self, Uint8* stream, int bytes);
  // Everything the audio thread reads; never call into SDL while holding it (SDL takes its own device lock
  // around the callback, and the two orders would deadlock).
  mutable std::mutex mutex_;
  VoiceMixer mixer_;
  SDL_AudioDeviceID device_;
  std::string driver_;
};

}  // namespace engine
