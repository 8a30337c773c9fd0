#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> device, std::string_view whyNoDevice)
    : backend_(std::move(device)) {
  if (backend_) {
    log::Info("Sound plays through {}", backend_->name());
    return;
  }
  backend_ = std::make_unique<NullAudioBackend>();
  if (!whyNoDevice.empty()) log::Warning("Sound is off: {}", whyNoDevice);
}

void AudioSystem::BeforeFrame(World& world) {
  // Real time: sound does not slow down with the game's time scale.
  backend_->Advance(world.time.realDelta);
}

}  // namespace engine
