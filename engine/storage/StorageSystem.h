#pragma once
// The world's way to its files: where data and saves live, the text resources and the settings store. Settings are
// written when the app is sent to the background (the player may never come back) and when the game quits.
#include "engine/core/System.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "engine/storage/TextResources.h"

namespace engine {

class StorageSystem : public System {
 public:
  // Removes temporary files that interrupted writes left in the persistent folder.
  explicit StorageSystem(Paths paths);
  // A last chance for settings changed after the final Flush; a no-op when nothing changed.
  ~StorageSystem() override;
  StorageSystem(const StorageSystem&) = delete;
  StorageSystem& operator=(const StorageSystem&) = delete;

  const Paths& paths() const { return paths_; }
  const TextResources& textResources() const { return textResources_; }
  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  // Writes what changed; false when a write failed (the changes stay in memory for the next try).
  bool Flush();

  void OnAppPause(bool paused) override;

 private:
  Paths paths_;
  TextResources textResources_;
  Settings settings_;
};

}  // namespace engine
