#pragma once
// Whole-file reads and writes. A write goes to a temporary file beside the target and is renamed over it, so a
// crash or a full disk leaves either the old file or the new one, never half of one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // False on failure, with `error` (when given) naming the file and the reason; the target is then untouched
  // and no temporary file is left behind.
  static bool Write(const std::filesystem::path& file, std::string_view contents,
                    std::string* error = nullptr);

  // The whole file, or nullopt with `error` naming the file and the reason. Waits for the file's writes queued on
  // the BackgroundWriter first.
  static std::optional<std::string> Read(const std::filesystem::path& file, std::string* error = nullptr);
  // Returns once no write of the file is waiting on the BackgroundWriter or running: before removing or replacing
  // it by other means.
  static void AwaitWrites(const std::filesystem::path& file);
};

}  // namespace engine
