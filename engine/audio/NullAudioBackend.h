#pragma once
// Plays nothing, keeps time: voices move on with the game's real frame time, so a clip "ends" exactly when it
// would have on a device (at pitch 2, in half its length). Used headless, in tests, and when no device opens.
// Mix still renders, which is how tests hear what a device would get.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  std::string name() const override { return "null"; }
  bool audible() const override { return false; }

  VoiceId Play(AudioClipPtr clip, const VoiceSettings& settings) override {
    return mixer_.Play(std::move(clip), settings);
  }
  void Stop(VoiceId voice) override { mixer_.Stop(voice); }
  void StopAll() override { mixer_.StopAll(); }
  void SetVolume(VoiceId voice, float volume) override { mixer_.SetVolume(voice, volume); }
  void SetPitch(VoiceId voice, float pitch) override { mixer_.SetPitch(voice, pitch); }
  void SetLoop(VoiceId voice, bool loop) override { mixer_.SetLoop(voice, loop); }
  bool IsPlaying(VoiceId voice) const override { return mixer_.IsPlaying(voice); }
  double Position(VoiceId voice) const override { return mixer_.Position(voice); }
  size_t VoiceCount() const override { return mixer_.VoiceCount(); }

  void SetMasterVolume(float volume) override { mixer_.SetMasterVolume(volume); }
  void SetPaused(bool paused) override { mixer_.SetPaused(paused); }
  bool paused() const override { return mixer_.paused(); }

  void Mix(float* out, size_t frames) override { mixer_.Mix(out, frames); }
  void Advance(double seconds) override { mixer_.Advance(seconds); }

 private:
  VoiceMixer mixer_;
};

}  // namespace engine
