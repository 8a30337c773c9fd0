/*
 * Decides whether a typed name can become a wave file, and writes that file after backing up the
 * one it replaces. Callers run CheckName first and pass its result to Save, which puts the
 * extension back and checks the resulting path before touching the disk.
 */
#include "game/stage_editor/WaveFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "engine/storage/AtomicFile.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".json";

bool AllowedCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Names another system would take for a device; a wave file named so could never be copied there.
bool Reserved(std::string_view name) {
  std::string upper(name);
  // The comparison ignores case. The lambda takes unsigned char because std::toupper is undefined
  // for negative values other than EOF.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  static constexpr std::array<std::string_view, 4> kPlain{"CON", "PRN", "AUX", "NUL"};
  if (std::find(kPlain.begin(), kPlain.end(), upper) != kPlain.end()) return true;
  // COM1 to COM9 and LPT1 to LPT9 match; COM0 and COM10 do not. The size test comes first, so
  // upper[3] exists.
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
         upper[3] <= '9';
}

}  // namespace

std::optional<std::string> WaveFiles::CheckName(std::string_view typed, std::string* why) {
  auto refuse = [&](std::string reason) -> std::optional<std::string> {
    if (why != nullptr) *why = std::move(reason);
    return std::nullopt;
  };
  std::string_view name = typed;
  // Dropped once, before the length check: 64 letters plus .json still pass, while a.json.json
  // leaves a.json and is refused for its dot.
  if (name.ends_with(kExtension)) name.remove_suffix(kExtension.size());
  if (name.empty()) return refuse("이름이 비어 있습니다");
  if (name.size() > kMaxNameLength) return refuse(fmt::format("{}자를 넘습니다", kMaxNameLength));
  if (!std::all_of(name.begin(), name.end(), AllowedCharacter))
    return refuse("영문자, 숫자, '_', '-'만 쓸 수 있습니다");
  if (Reserved(name)) return refuse("시스템 예약 이름입니다");
  return std::string(name);
}

std::string WaveFiles::Printable(std::string_view typed) {
  std::string out;
  for (char c : typed) {
    // Unsigned, so the bytes of Korean text, 0x80 and up, are kept rather than taken for values
    // below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      out += fmt::format("\\x{:02X}", byte);
    else
      out += c;
  }
  return out;
}

bool WaveFiles::Save(const fs::path& folder, const std::string& name, std::string_view text, fs::path* written,
                     std::string* error) {
  auto fail = [&](std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return false;
  };
  // The name was checked already; the path is checked again, since it is what the write will really touch.
  const fs::path base = folder.lexically_normal();
  const fs::path file = (base / (name + std::string(kExtension))).lexically_normal();
  // For the folder d/Stages the name ../x normalizes to d/x.json, whose parent is d, so it is
  // refused.
  if (file.parent_path() != base || file.filename() != name + std::string(kExtension))
    return fail(fmt::format("'{}' would leave the folder {}", name, base.string()));

  std::error_code ec;
  fs::create_directories(base, ec);
  if (ec) return fail(fmt::format("{}: cannot create the folder: {}", base.string(), ec.message()));

  if (fs::exists(file, ec)) {
    std::string readError;
    const std::optional<std::string> old = engine::AtomicFile::Read(file, &readError);
    // An old file that can't be read or backed up stops the save before the final write. Each
    // backup replaces the previous .bak, so one earlier version is kept.
    if (!old) return fail(readError);
    fs::path backup = file;
    backup += ".bak";
    if (!engine::AtomicFile::Write(backup, *old, error)) return false;
  }
  if (!engine::AtomicFile::Write(file, text, error)) return false;
  if (written != nullptr) *written = file;
  return true;
}

}  // namespace game
