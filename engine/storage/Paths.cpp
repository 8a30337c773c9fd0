/*
 * Picks the folder the game reads its data from and the one it keeps its saves in. For each, a
 * command line flag wins over an environment variable, which wins over the default places. The
 * data folder must already exist and be readable, while the persistent one is created when
 * missing; a failure of either throws LoadError.
 */
#include "engine/storage/Paths.h"

#include "engine/core/LoadError.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A variable set to an empty string counts as unset, so it cannot turn into a path to the current
// folder.
std::optional<fs::path> EnvPath(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return fs::path(value);
}

// Empty when the folder can be used as the data folder, else the reason it cannot.
std::string DataDirProblem(const fs::path& dir) {
  std::error_code ec;
  fs::file_status status = fs::status(dir, ec);
  // Tested before `ec`, so a missing folder gets this plain reason and not a system message.
  if (status.type() == fs::file_type::not_found) return "it does not exist";
  if (ec) return ec.message();
  if (!fs::is_directory(status)) return "it is not a directory";
  // A folder needs read permission to be listed and execute permission to reach the files in it.
  if (::access(dir.c_str(), R_OK | X_OK) != 0) return "it is not readable";
  return {};
}

// `source` says in the message where the path came from. The result is absolute, so a later change
// of the current folder does not affect it.
fs::path CheckedDataDir(const fs::path& dir, const char* source) {
  fs::path absolute = fs::absolute(dir);
  if (std::string problem = DataDirProblem(absolute); !problem.empty()) {
    throw LoadError(
        fmt::format("data folder '{}' ({}) cannot be used: {}", absolute.string(), source, problem));
  }
  return absolute;
}

// Relies on Linux's /proc; nullopt when the link cannot be read, and the caller then moves on.
std::optional<fs::path> ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return exe.parent_path();
}

}  // namespace

fs::path Paths::ResolveDataDir(const std::optional<fs::path>& flag) {
  // An explicit choice that does not work is an error, never a silent fallback to some other data.
  if (flag) return CheckedDataDir(*flag, "given on the command line");
  if (auto env = EnvPath("MD_DATA_DIR")) return CheckedDataDir(*env, "from MD_DATA_DIR");
  if (auto exeDir = ExecutableDir()) {
    fs::path besideExe = *exeDir / "data";
    // A default place may be unusable without an error; the search goes on to the current folder,
    // whose failure does throw.
    if (DataDirProblem(besideExe).empty()) return besideExe;
  }
  return CheckedDataDir(fs::current_path() / "data", "under the current folder; none beside the executable");
}

fs::path Paths::ResolvePersistentDir(const std::optional<fs::path>& flag) {
  fs::path dir;
  if (flag) {
    dir = *flag;
  } else if (auto env = EnvPath("MD_SAVE_DIR")) {
    dir = *env;
  } else if (auto xdg = EnvPath("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    dir = *xdg / "merge-defense";
  } else if (auto home = EnvPath("HOME")) {
    dir = *home / ".local" / "share" / "merge-defense";
  } else {
    throw LoadError("persistent folder: neither MD_SAVE_DIR, XDG_DATA_HOME nor HOME is set");
  }
  dir = fs::absolute(dir);

  std::error_code ec;
  // Gives a clear message when a file has the folder's name. If the check itself fails, exists
  // returns false and create_directories reports the reason.
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
    throw LoadError(
        fmt::format("persistent folder '{}' cannot be used: it is not a directory", dir.string()));
  }
  // An existing folder is not an error here, so later runs pass through unchanged.
  fs::create_directories(dir, ec);
  if (ec) {
    throw LoadError(fmt::format("persistent folder '{}' cannot be created: {}", dir.string(), ec.message()));
  }
  return dir;
}

Paths Paths::Resolve(const std::optional<fs::path>& dataFlag, const std::optional<fs::path>& persistentFlag) {
  // Braces evaluate left to right, so a bad data folder throws before the persistent folder is
  // created.
  return Paths{ResolveDataDir(dataFlag), ResolvePersistentDir(persistentFlag)};
}

}  // namespace engine
