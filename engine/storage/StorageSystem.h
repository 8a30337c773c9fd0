#pragma once
// The world's way to its files: where data and saves live, the text resources, the settings store and the writer
// that saves off the frame thread. Settings are written, and background writes waited for, when the app is sent to
// the background (the player may never come back) and when the game quits.
#include "engine/core/System.h"
#include "engine/storage/BackgroundWriter.h"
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
  // Each write's `done` runs at the start of a later frame, or in Flush.
  BackgroundWriter& writer() { return writer_; }

  // Waits for the background writes, then writes the settings that changed; false when that write failed (the
  // changes stay in memory for the next try).
  bool Flush();

  void BeforeFrame(World&) override;
  void OnAppPause(bool paused) override;

 private:
  Paths paths_;
  TextResources textResources_;
  Settings settings_;
  BackgroundWriter writer_;  // last, so it finishes its writes before anything else goes
};

}  // namespace engine
