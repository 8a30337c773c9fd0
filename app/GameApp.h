#pragma once
// Loads what the app needs, builds the first scene and runs frames until the game, the window, a signal or
// --frames ends the run. Every failure on bad input is one log line and exit status 2.
#include "app/CommandLine.h"

namespace app {

class GameApp {
 public:
  explicit GameApp(AppOptions options) : options_(std::move(options)) {}
  int Run();

 private:
  AppOptions options_;
};

}  // namespace app
