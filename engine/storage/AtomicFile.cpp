#include "engine/storage/AtomicFile.h"

#include "engine/storage/BackgroundWriter.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

bool AtomicFile::Write(const fs::path& file, std::string_view contents, std::string* error) {
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  // mkstemp picks a name no other writer (thread or process) is using.
  std::string temp = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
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

std::optional<std::string> AtomicFile::Read(const fs::path& file, std::string* error) {
  // What was last asked to be written is what is read, even while the disk is still busy with it.
  AwaitWrites(file);
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Fail(error, file, "cannot open", errno);
    return std::nullopt;
  }
  std::string contents;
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
    contents.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return contents;
}

}  // namespace engine
