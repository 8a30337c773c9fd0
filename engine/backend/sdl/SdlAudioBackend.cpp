#include "engine/backend/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio driver: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;  // about 12 ms: short enough that a tap's sound follows the tap
  want.callback = &SdlAudioBackend::Fill;
  // The callback needs the backend, which needs the device id: open paused, point the callback at the backend,
  // then start.
  const char* driver = SDL_GetCurrentAudioDriver();
  auto backend = std::make_unique<SdlAudioBackend>(Key{}, 0, driver ? driver : "?");
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts our float mono to the device's format itself.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = std::string("the audio device did not open: ") + SDL_GetError();
    return nullptr;  // the backend's destructor gives back the audio subsystem
  }
  backend->device_ = device;
  SDL_PauseAudioDevice(device, 0);
  return backend;
}

SdlAudioBackend::SdlAudioBackend(Key, SDL_AudioDeviceID device, std::string driver)
    : device_(device), driver_(std::move(driver)) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Waits for a running callback to return, so the mixer outlives every read of it.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::audible() const { return driver_ != "dummy" && driver_ != "disk"; }

VoiceId SdlAudioBackend::Play(AudioClipPtr clip, const VoiceSettings& settings) {
  std::lock_guard lock(mutex_);
  return mixer_.Play(std::move(clip), settings);
}

void SdlAudioBackend::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  mixer_.Stop(voice);
}

void SdlAudioBackend::StopAll() {
  std::lock_guard lock(mutex_);
  mixer_.StopAll();
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  mixer_.SetVolume(voice, volume);
}

void SdlAudioBackend::SetPitch(VoiceId voice, float pitch) {
  std::lock_guard lock(mutex_);
  mixer_.SetPitch(voice, pitch);
}

void SdlAudioBackend::SetLoop(VoiceId voice, bool loop) {
  std::lock_guard lock(mutex_);
  mixer_.SetLoop(voice, loop);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return mixer_.IsPlaying(voice);
}

double SdlAudioBackend::Position(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return mixer_.Position(voice);
}

size_t SdlAudioBackend::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return mixer_.VoiceCount();
}

void SdlAudioBackend::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  mixer_.SetMasterVolume(volume);
}

void SdlAudioBackend::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  mixer_.SetPaused(paused);
}

bool SdlAudioBackend::paused() const {
  std::lock_guard lock(mutex_);
  return mixer_.paused();
}

void SdlAudioBackend::Mix(float* out, size_t frames) {
  std::lock_guard lock(mutex_);
  mixer_.Mix(out, frames);
}

void SDLCALL SdlAudioBackend::Fill(void* self, Uint8* stream, int bytes) {
  static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream), size_t(bytes) / sizeof(float));
}

}  // namespace engine
