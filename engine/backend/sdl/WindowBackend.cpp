/*
 * Opens the SDL window behind the general backend interface; a failure is logged, and its reason
 * is copied out only if asked for.
 */
#include "engine/backend/sdl/WindowBackend.h"

#include "engine/backend/sdl/SdlWindowBackend.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AppBackend> CreateWindowBackend(const WindowOptions& options, std::string* error) {
  std::string why;
  auto backend = SdlWindowBackend::Open(options, why);
  if (!backend) {
    log::Error("No game window: {}", why);
    if (error) *error = why;
  }
  return backend;
}

}  // namespace engine
