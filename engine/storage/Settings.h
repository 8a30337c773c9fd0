#pragma once
// The small key-value store for player settings (volumes, toggles, last choices), kept in
// <persistent>/settings.json. Integers and floats are separate kinds: reading a key as the other kind gives
// the fallback, the same as a missing key.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
 public:
  // Loads the file when there is one. Never throws: a corrupt file is logged as a warning and the store starts
  // empty (the file is replaced at the next save).
  explicit Settings(const std::filesystem::path& persistentDir);

  // A NaN or infinity is refused with a warning and the key keeps its old value.
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float fallback) const;
  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int fallback) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Writes the file atomically. On failure logs an error, keeps the changes in memory and returns false, so
  // a later Flush tries again.
  bool Save();
  // Saves only when something changed since the last save; true when nothing needed saving.
  bool Flush();
  bool HasUnsavedChanges() const { return dirty_; }

  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<int, float>;

  void Load();
  void Set(std::string_view key, Value value);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace engine
