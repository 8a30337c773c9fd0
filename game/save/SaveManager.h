#pragma once
// The save file "playerData.json" in the persistent folder. There is no copy of the save in memory: every reader
// calls Load, which reads the file anew.
#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/save/PlayerData.h"

namespace game {

class SaveManager : public engine::Component {
 public:
  static inline engine::Handle<SaveManager> instance;
  static constexpr const char* kFileName = "playerData.json";

  // Whether the save file existed when the manager was created; later saves and deletes leave it as it was.
  bool hasSaveFile() const { return hasSaveFile_; }
  const std::filesystem::path& filePath() const { return filePath_; }

  // The saved record, or a new game's when there is none. A file that cannot be read as a save is moved aside
  // as "playerData.json.corrupt" and the new game's record is returned.
  PlayerData Load();
  // Replaces the file whole and atomically; false, with an error logged, when it could not be written.
  bool Save(const PlayerData& data);
  void Delete();

  void OnCreate() override;

 private:
  void MoveAside(const std::string& reason);

  std::filesystem::path filePath_;
  bool hasSaveFile_ = false;
};

}  // namespace game
