#pragma once
// The editor's side of the wave files in <data>/Resources/Stages: which typed names may become a file, and the
// save that never loses the file it replaces.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class WaveFiles {
 public:
  static constexpr size_t kMaxNameLength = 64;

  // The typed name, a trailing ".json" dropped, when it is 1 to 64 ASCII letters, digits, '_' and '-' and no
  // reserved device name (CON, NUL, COM1, ...); else nullopt with why in `why`. The name becomes a path, so
  // nothing else may pass: no folders, no dots, no spaces, no control characters.
  static std::optional<std::string> CheckName(std::string_view typed, std::string* why);
  // The typed text as it can be shown on one line: control characters as \xNN.
  static std::string Printable(std::string_view typed);

  // Writes `text` as `<folder>/<name>.json`, creating the folder. The write is atomic, and a file it replaces is
  // first kept as "<name>.json.bak". False, with the reason in `error`, when anything fails or the path would
  // leave the folder; the old file is then untouched. Returns the written path in `written`.
  static bool Save(const std::filesystem::path& folder, const std::string& name, std::string_view text,
                   std::filesystem::path* written, std::string* error);
};

}  // namespace game
