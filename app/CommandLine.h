#pragma once
// The flags of the game executable; also how end-to-end tests drive it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
  bool headless = false;
  bool fixedDt = false;  // always on when headless
  std::optional<uint64_t> frames;
  std::optional<uint64_t> seed;
  std::optional<std::string> scene;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> saveDir;
  std::optional<std::filesystem::path> inputScript;
  std::optional<std::filesystem::path> dumpScene;
  std::optional<std::filesystem::path> screenshot;
};

struct CommandLine {
  AppOptions options;
  // Set when the program should end right away: 0 after --help, 2 for a bad command line.
  std::optional<int> exitCode;
  // What to print before ending: the help text, or one line saying what is wrong.
  std::string message;

  static CommandLine Parse(int argc, char** argv);
};

}  // namespace app
