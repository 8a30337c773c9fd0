/*
 * Creates a uniquely named folder, writes files into it on request and deletes the tree on
 * destruction.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace test {

TempFolder::TempFolder(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp fills in the X's in place, so pattern names the real folder only afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder " << pattern;
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Passing ec keeps a filesystem error from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& relative, std::string_view contents) const {
  std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps newlines untranslated.
  std::ofstream out(file, std::ios::binary);
  out << contents;
  if (!out) ADD_FAILURE() << "cannot write " << file;
  return file;
}

}  // namespace test
