#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when this goes.
#include <filesystem>
#include <string_view>

namespace test {

class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix = "md-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the folder, creating the folders on the way; returns its path.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view contents) const;

 private:
  std::filesystem::path path_;
};

}  // namespace test
