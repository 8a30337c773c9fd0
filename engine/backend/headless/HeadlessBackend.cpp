#include "engine/backend/headless/HeadlessBackend.h"

#include <cassert>

#include "engine/core/World.h"

namespace engine {

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(options) {
  assert(options_.width > 0 && options_.height > 0);
}

void HeadlessBackend::Attach(World& world) { world.screen = Screen{options_.width, options_.height}; }

void HeadlessBackend::Present(World&) {}

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path&, std::string* error) {
  if (error) *error = "no renderer yet";
  return false;
}

}  // namespace engine
