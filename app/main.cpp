#include <cstdio>
#include <exception>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  app::CommandLine commandLine = app::CommandLine::Parse(argc, argv);
  if (commandLine.exitCode) {
    if (*commandLine.exitCode == 0)
      std::fputs(commandLine.message.c_str(), stdout);
    else
      engine::log::Error("{}", commandLine.message);
    return *commandLine.exitCode;
  }
  try {
    return app::GameApp(std::move(commandLine.options)).Run();
  } catch (const std::exception& e) {
    // Only a bug gets here; still end with a line rather than an abort.
    engine::log::Error("internal error: {}", e.what());
    return 1;
  }
}
