/*
 * Builds the headless or the window backend from the loaded config; both get the window size, but
 * only the window backend gets the title and the reference resolution, passed as its area size.
 */
#include "app/Backends.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/WindowBackend.h"

namespace app {

std::unique_ptr<engine::AppBackend> CreateBackend(bool headless, const AppConfig& config) {
  if (headless)
    return std::make_unique<engine::HeadlessBackend>(
        engine::HeadlessOptions{config.windowWidth, config.windowHeight});
  engine::WindowOptions window;
  window.width = config.windowWidth;
  window.height = config.windowHeight;
  window.areaWidth = config.referenceWidth;
  window.areaHeight = config.referenceHeight;
  window.title = config.windowTitle;
  return engine::CreateWindowBackend(window);
}

}  // namespace app
