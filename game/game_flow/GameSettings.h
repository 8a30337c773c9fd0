#pragma once
// The battle scene's two player settings in the settings store: the music volume and whether merges vibrate.
// A world without storage (some tests) reads the defaults and writes nothing.
#include "engine/core/World.h"
#include "engine/storage/Settings.h"

namespace game {

class GameSettings {
 public:
  static constexpr const char* kMusicVolumeKey = "BGMVolume";
  static constexpr const char* kHapticKey = "HapticEnabled";

  explicit GameSettings(engine::World& world);

  // 1 when absent; a stored value outside 0..1 (a hand-edited file) is brought back into range.
  float MusicVolume() const;
  // Kept in memory; the store reaches the disk at its next flush (app pause, focus loss, quit).
  void SetMusicVolume(float volume);
  // On unless the store holds something other than 1.
  bool HapticOn() const;
  // Written to disk at once.
  void SetHapticOn(bool on);

 private:
  engine::Settings* store_ = nullptr;
};

}  // namespace game
