#pragma once
// Which backend runs the game: kept in one place so the window backend is wired by changing one line.
#include <memory>

#include "app/AppConfig.h"
#include "engine/platform/AppBackend.h"

namespace app {

// Null when the backend asked for cannot start; the reason has then been logged, on one line.
std::unique_ptr<engine::AppBackend> CreateBackend(bool headless, const AppConfig& config);

}  // namespace app
