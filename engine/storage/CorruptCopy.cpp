#include "engine/storage/CorruptCopy.h"

#include <fcntl.h>
#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path CorruptCopy::CopyName(const fs::path& file, int n) {
  fs::path name = file;
  name += n == 0 ? std::string(".corrupt") : fmt::format(".corrupt.{}", n);
  return name;
}

std::optional<fs::path> CorruptCopy::MoveAside(const fs::path& file, std::string* error) {
  for (int n = 0; n < kMaxCopies; ++n) {
    const fs::path aside = CopyName(file, n);
    std::error_code ec;
    // symlink_status: a dangling link is a name in use too.
    const fs::file_type type = fs::symlink_status(aside, ec).type();
    if (type == fs::file_type::none) {
      if (error != nullptr)
        *error = fmt::format("cannot check the name {}: {}", aside.filename().string(), ec.message());
      return std::nullopt;
    }
    if (type != fs::file_type::not_found) continue;
    // A plain rename would replace a copy made between the check and the move, so never replace.
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system that cannot promise "no replace"; the check above has to do.
      if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
    }
    if (error != nullptr)
      *error = fmt::format("cannot rename it to {}: {}", aside.filename().string(), std::strerror(errno));
    return std::nullopt;
  }
  if (error != nullptr)
    *error = fmt::format("there are already {} copies set aside beside it", kMaxCopies);
  return std::nullopt;
}

}  // namespace engine
