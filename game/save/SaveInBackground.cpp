// The save the game makes as it plays: only the record is turned into text on the frame thread; the write and
// its fsync go to the storage's background writer.
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Json.h"
#include "engine/storage/StorageSystem.h"
#include "game/save/SaveManager.h"

namespace game {

void SaveManager::SaveInBackground(const PlayerData& data) {
  auto* storage = world().GetSystem<engine::StorageSystem>();
  std::error_code ec;
  // The first save of a new game is written at once, so whoever checks that a save exists finds it; every later
  // one replaces a file that is there all along, and reading it waits for the write.
  // A save that could not be read nor set aside is refused by `Save` itself, whatever path the write takes.
  if (writesRefused_ || !storage || !std::filesystem::exists(filePath_, ec)) {
    Save(data);
    return;
  }
  std::string error;
  auto text = engine::Json::Dump(data.ToJson(), &error);
  if (!text) {
    engine::log::Error("❌ [SAVE] 데이터 저장 실패: {}: {}", filePath_.string(), error);
    return;
  }
  // The manager may be gone by the time the write ends; the message needs only the path.
  storage->writer().Write(filePath_, std::move(*text), [path = filePath_](bool ok, const std::string& why) {
    if (ok)
      engine::log::Info("✅ 데이터 저장 완료: {}", path.string());
    else
      engine::log::Error("❌ [SAVE] 데이터 저장 실패: {}", why);
  });
}

}  // namespace game
