#include "app/Backends.h"

#include "engine/backend/headless/HeadlessBackend.h"

namespace app {

std::unique_ptr<engine::AppBackend> CreateBackend(bool headless, const AppConfig& config, std::string* error) {
  if (headless)
    return std::make_unique<engine::HeadlessBackend>(
        engine::HeadlessOptions{config.windowWidth, config.windowHeight});
  *error = "the window backend is not available in this build (run with --headless)";
  return nullptr;
}

}  // namespace app
