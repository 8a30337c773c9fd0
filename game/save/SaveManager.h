#pragma once
// The save file "playerData.json" in the persistent folder. There is no copy of the save in memory: every reader
// calls Load, which reads the file anew.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/save/PlayerData.h"

namespace game {

class EquipSlot;
class MergeItem;

class SaveManager : public engine::Component {
 public:
  static inline engine::Handle<SaveManager> instance;
  static constexpr const char* kFileName = "playerData.json";
  // A real save is a few kilobytes; a file far bigger is not read whole into memory.
  static constexpr size_t kMaxFileBytes = size_t(1) << 20;

  // Whether the save file existed when the manager was created; later saves and deletes leave it as it was.
  bool hasSaveFile() const { return hasSaveFile_; }
  const std::filesystem::path& filePath() const { return filePath_; }

  // The saved record, or a new game's when there is none. A file that cannot be read or parsed as a save is
  // moved aside, as "playerData.json.corrupt" or the next free ".corrupt.N", and the new game's record is
  // returned. When it cannot be moved, saving is refused for the rest of the run so it is never overwritten.
  PlayerData Load();
  // Replaces the file whole and atomically; false, with an error logged, when it could not be written or a save
  // that could not be read is in the way.
  bool Save(const PlayerData& data);
  // The same, with the write and its flush to disk off the frame thread; success or failure is logged a frame or
  // more later. A later Load, and the game's end, wait for it.
  void SaveInBackground(const PlayerData& data);
  void Delete();
  // Builds the record from the running game and saves it. The turret's stats stay at a new game's: the turret
  // regains its equipment bonuses when the saved slots are equipped again.
  void SavePlayerData();
  // Rebuilds the board from the save anew: what lies on it now is taken off first (SaveManagerRestore.cpp).
  void LoadAllOnceAtStart();
  // The restore itself, at once: reads the save and rebuilds the board from it. `clearBoard` takes off what lies
  // on the board first.
  void RestoreBoard(bool clearBoard);

  void OnCreate() override;
  // Starts the board's restore, which runs one frame later, once every first-frame step has run.
  void OnFirstFrame() override;

 private:
  void MoveAside(std::string_view problem, const std::string& reason);
  // The names of the object and its ancestors from the top down, joined by "/".
  static std::string GetTransformPath(const engine::GameObject& object);
  static bool IsItemInAnySlot(const MergeItem& item, const std::vector<EquipSlot*>& slots);
  static EquipSlot* FindSlotByPath(const std::vector<EquipSlot*>& slots, const std::string& path);
  engine::Routine Co_LoadAllNextFrame(bool clearBoard);

  std::filesystem::path filePath_;
  bool hasSaveFile_ = false;
  bool writesRefused_ = false;
};

}  // namespace game
