#pragma once
// Moves a file that cannot be used out of the way without ever losing an earlier one: the first copy is
// "<name>.corrupt", later ones "<name>.corrupt.1", "<name>.corrupt.2", ...
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class CorruptCopy {
 public:
  // Past this many copies of one file, something keeps breaking it; the file is then left where it is.
  static constexpr int kMaxCopies = 1000;

  // The name it now has, or nullopt with `error` saying why it could not be moved.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                         std::string* error = nullptr);
  // The n-th copy's name: n = 0 is "<name>.corrupt".
  static std::filesystem::path CopyName(const std::filesystem::path& file, int n);
};

}  // namespace engine
