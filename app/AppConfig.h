#pragma once
// The one authored file the app itself reads, data/app.json: how the window looks and how fast frames come.
#include <filesystem>
#include <string>

namespace app {

struct AppConfig {
  std::string windowTitle;
  int windowWidth = 540;
  int windowHeight = 960;
  int referenceWidth = 1080;
  int referenceHeight = 1920;
  int targetFrameRate = 60;

  // Throws engine::LoadError naming the file, the key and the reason for anything missing, mistyped, out of
  // range or unknown.
  static AppConfig Load(const std::filesystem::path& dataDir);
};

}  // namespace app
