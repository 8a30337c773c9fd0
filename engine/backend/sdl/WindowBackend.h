#pragma once
// The game in a desktop window: what the app asks for when it is not running headless. Kept free of SDL headers.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/AppBackend.h"

namespace engine {

struct WindowOptions {
  // The window's first size in screen points.
  int width = 540;
  int height = 960;
  // The game area's proportions, kept at any window size: the largest rect of them fits the window, centred, and
  // the rest is letterbox.
  int areaWidth = 9;
  int areaHeight = 16;
  std::string title = "Merge Defense";
  bool vsync = true;
  bool softwareRenderer = false;  // for machines without a working GPU driver
  bool audio = true;              // opens the sound device; the game runs on silent when none opens
  std::filesystem::path fontDir;  // empty: MD_FONT_DIR or the system's Nanum folder
};

// Null when no window could be opened, with the reason in `error` (and in the log).
std::unique_ptr<AppBackend> CreateWindowBackend(const WindowOptions& options, std::string* error = nullptr);

}  // namespace engine
