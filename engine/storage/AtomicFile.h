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

  // Far above any file the game reads; a bigger one is refused rather than read whole into memory.
  static constexpr size_t kDefaultMaxBytes = size_t(16) << 20;

  // The whole file, or nullopt with `error` naming the file and the reason. Waits for the file's writes queued on
  // the BackgroundWriter first. Only regular files are read (a symbolic link to one is fine): a FIFO or a device in
  // a file's place would block or never end.
  static std::optional<std::string> Read(const std::filesystem::path& file, std::string* error = nullptr,
                                         size_t maxBytes = kDefaultMaxBytes);
  // Returns once no write of the file is waiting on the BackgroundWriter or running: before removing or replacing
  // it by other means.
  static void AwaitWrites(const std::filesystem::path& file);

  // Whether a file name is one of the temporary names Write uses (".<target>.tmp-XXXXXX").
  static bool IsTemporaryName(std::string_view fileName);
  // Deletes the temporary files a write killed midway left in `folder`; call it before any write starts there.
  // Returns how many went; `error` names one that could not be removed.
  static int RemoveStaleTemporaries(const std::filesystem::path& folder, std::string* error = nullptr);
};

}  // namespace engine
