#include "engine/storage/AtomicFile.h"

#include "engine/storage/BackgroundWriter.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* error, const fs::path& file, std::string_view step, int errnum) {
  if (error != nullptr) *error = fmt::format("{}: {}: {}", file.string(), step, std::strerror(errnum));
  return false;
}

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself survive a power cut. Best effort: some file systems refuse fsync on a folder, and by
// now the new contents are in place either way.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void Refuse(std::string* error, const fs::path& file, std::string_view why) {
  if (error != nullptr) *error = fmt::format("{}: cannot read: {}", file.string(), why);
}

// Empty for a regular file, else what it is instead.
std::string_view NotRegular(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

std::string TooBig(uint64_t size, size_t maxBytes) {
  return fmt::format("it holds {} bytes or more, above the limit of {} bytes", size, maxBytes);
}

}  // namespace

bool AtomicFile::Write(const fs::path& file, std::string_view contents, std::string* error) {
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  // mkstemp picks a name no other writer (thread or process) is using.
  // Appended, not "." + name: GCC 12's optimiser flags that concatenation with a false -Wrestrict.
  std::string hidden(1, '.');
  hidden += file.filename().string();
  hidden += ".tmp-XXXXXX";
  std::string temp = (folder / hidden).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Fail(error, file, "cannot create a temporary file", errno);

  auto abandon = [&](std::string_view step) {
    int errnum = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return Fail(error, file, step, errnum);
  };
  if (::fchmod(fd, 0644) != 0) return abandon("cannot set permissions");
  if (!WriteAll(fd, contents)) return abandon("cannot write");
  if (::fsync(fd) != 0) return abandon("cannot flush to disk");
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return abandon("cannot close");
  if (::rename(temp.c_str(), file.c_str()) != 0) return abandon("cannot replace");
  SyncFolder(folder);
  return true;
}

void AtomicFile::AwaitWrites(const fs::path& file) {
  if (BackgroundWriter* writer = BackgroundWriter::instance) writer->WaitFor(file);
}

std::optional<std::string> AtomicFile::Read(const fs::path& file, std::string* error, size_t maxBytes) {
  // What was last asked to be written is what is read, even while the disk is still busy with it.
  AwaitWrites(file);
  // Refused before opening, since opening a device can itself do something; checked again on the open file.
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    Fail(error, file, "cannot open", errno);
    return std::nullopt;
  }
  if (std::string_view kind = NotRegular(info.st_mode); !kind.empty()) {
    Refuse(error, file, kind);
    return std::nullopt;
  }
  // Non-blocking, so a FIFO swapped in since the check cannot stall the open.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    Fail(error, file, "cannot open", errno);
    return std::nullopt;
  }
  auto refuse = [&](std::string_view why) {
    ::close(fd);
    Refuse(error, file, why);
    return std::nullopt;
  };
  if (::fstat(fd, &info) != 0) return refuse(std::strerror(errno));
  if (std::string_view kind = NotRegular(info.st_mode); !kind.empty()) return refuse(kind);
  if (info.st_size < 0 || uint64_t(info.st_size) > maxBytes) return refuse(TooBig(uint64_t(info.st_size), maxBytes));

  std::string contents;
  contents.reserve(size_t(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      int errnum = errno;
      ::close(fd);
      Fail(error, file, "cannot read", errnum);
      return std::nullopt;
    }
    if (contents.size() + size_t(got) > maxBytes) return refuse(TooBig(contents.size() + size_t(got), maxBytes));
    contents.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return contents;
}

bool AtomicFile::IsTemporaryName(std::string_view fileName) {
  constexpr std::string_view kMark = ".tmp-";
  if (fileName.size() < 1 + 1 + kMark.size() + 6 || fileName.front() != '.') return false;
  const std::string_view suffix = fileName.substr(fileName.size() - 6);
  if (!std::all_of(suffix.begin(), suffix.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
    return false;
  return fileName.substr(fileName.size() - 6 - kMark.size(), kMark.size()) == kMark;
}

int AtomicFile::RemoveStaleTemporaries(const fs::path& folder, std::string* error) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    // Only regular files of our own naming: never a folder or link someone else put there.
    if (!IsTemporaryName(path.filename().string()) || !it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    if (::unlink(path.c_str()) == 0) {
      ++removed;
    } else if (error != nullptr) {
      Fail(error, path, "cannot remove a stale temporary file", errno);
    }
  }
  return removed;
}

}  // namespace engine
