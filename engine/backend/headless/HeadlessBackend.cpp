#include "engine/backend/headless/HeadlessBackend.h"

#include <cassert>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(options) {
  assert(options_.width > 0 && options_.height > 0);
}

void HeadlessBackend::Attach(World& world) {
  world.screen = Screen{options_.width, options_.height};
  // No device: the null backend still keeps each voice's time, so sounds end when they would have.
  if (!world.GetSystem<AudioSystem>()) world.AddSystem<AudioSystem>();
}

void HeadlessBackend::Present(World&) {}

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path&, std::string* error) {
  if (error) *error = "no renderer yet";
  return false;
}

}  // namespace engine
