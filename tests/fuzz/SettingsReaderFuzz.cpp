// The settings reader on arbitrary file contents: a bad file or value is dropped with a warning, never a crash.
// (No save here: its flush to disk would make each run a hundred times slower.)
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/storage/Settings.h"

namespace {

std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  std::string pattern = (std::filesystem::temp_directory_path() / "md-fuzz-settings-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  folder = pattern;
  std::atexit([] { std::filesystem::remove_all(folder); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(folder / "settings.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  const engine::Settings settings(folder);
  const float volume = settings.GetFloat("BGMVolume", 0.5f);
  fuzz::Check(volume == volume && volume - volume == 0, "a non-finite value was kept");
  return 0;
}
