#pragma once
// The save file "playerData.json" in the persistent folder. There is no copy of the save in memory: every reader
// calls Load, which reads the file anew.
#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/save/PlayerData.h"

namespace game {

class MergeItem;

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
  // The same, with the write and its flush to disk off the frame thread; success or failure is logged a frame or
  // more later. A later Load, and the game's end, wait for it.
  void SaveInBackground(const PlayerData& data);
  void Delete();
  // Builds the record from the running game and saves it. The turret's stats stay at a new game's: the turret
  // regains its equipment bonuses when the saved slots are equipped again.
  void SavePlayerData();

  void OnCreate() override;

 private:
  void MoveAside(const std::string& reason);
  // The names of the object and its ancestors from the top down, joined by "/".
  static std::string GetTransformPath(const engine::GameObject& object);
  bool IsItemInAnySlot(const MergeItem& item) const;

  std::filesystem::path filePath_;
  bool hasSaveFile_ = false;
};

}  // namespace game
