#pragma once
// The world's sound: owns the backend every AudioSource plays through, keeps a device-less backend in step with
// the frame clock, and holds all sound while the app is paused.
#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/core/System.h"

namespace engine {

class AudioSystem final : public System {
 public:
  // Without a device the null backend keeps time. A non-empty `whyNoDevice` means a device was wanted and failed:
  // the game goes on silent and says so once.
  explicit AudioSystem(std::unique_ptr<AudioBackend> device = nullptr, std::string_view whyNoDevice = {});

  AudioBackend& backend() const { return *backend_; }
  bool audible() const { return backend_->audible(); }
  void SetMasterVolume(float volume) { backend_->SetMasterVolume(volume); }

  // Before the components run, so a clip started in one frame is first moved by the next frame's time, and a
  // source asked during frame N reads the position at frame N.
  void BeforeFrame(World& world) override;
  void OnAppPause(bool paused) override { backend_->SetPaused(paused); }

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
