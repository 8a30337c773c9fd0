#pragma once
// Where the authored data lives and where this user's files are kept. Resolved once at start-up and passed on
// as a value, so tests can point both at temporary folders.
#include <filesystem>
#include <optional>

namespace engine {

struct Paths {
  std::filesystem::path dataDir;
  std::filesystem::path persistentDir;

  // Flag, else $MD_DATA_DIR, else "data" beside the executable, else "data" under the current folder.
  // Returns an absolute path; throws LoadError naming the folder and why it cannot be used.
  static std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& flag);

  // Flag, else $MD_SAVE_DIR, else $XDG_DATA_HOME/merge-defense, else ~/.local/share/merge-defense.
  // Created when missing; throws LoadError when it cannot be created or is not a folder.
  static std::filesystem::path ResolvePersistentDir(const std::optional<std::filesystem::path>& flag);

  static Paths Resolve(const std::optional<std::filesystem::path>& dataFlag,
                       const std::optional<std::filesystem::path>& persistentFlag);
};

}  // namespace engine
