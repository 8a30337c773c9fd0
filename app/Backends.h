#pragma once
// Which backend runs the game: kept in one place so the window backend is wired by changing one line.
#include <memory>
#include <string>

#include "app/AppConfig.h"
#include "engine/platform/AppBackend.h"

namespace app {

// Null with `error` set when the backend asked for is not in this build or cannot start.
std::unique_ptr<engine::AppBackend> CreateBackend(bool headless, const AppConfig& config, std::string* error);

}  // namespace app
