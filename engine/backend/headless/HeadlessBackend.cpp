#include "engine/backend/headless/HeadlessBackend.h"

#include <cassert>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(options) {
  assert(options_.width > 0 && options_.height > 0);
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::Attach(World& world) {
  world.screen = Screen{options_.width, options_.height};
  RenderSystem::Of(world);
  // No device: the null backend still keeps each voice's time, so sounds end when they would have.
  if (!world.GetSystem<AudioSystem>()) world.AddSystem<AudioSystem>();
}

void HeadlessBackend::Present(World& world) { presented_ = &world; }

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  if (!presented_) {
    if (error) *error = "no frame was presented yet";
    return false;
  }
  if (!screen_) screen_ = std::make_unique<OffscreenRenderer>(options_.width, options_.height);
  if (!screen_->ok()) {
    if (error) *error = screen_->error();
    return false;
  }
  // Nothing has stepped since the last Present, so this is the frame it would have built.
  RenderSystem& render = RenderSystem::Of(*presented_);
  screen_->Draw(render.BuildFrame(*presented_), render.clearColor.WithAlpha(1));
  return screen_->SavePng(file, error);
}

}  // namespace engine
