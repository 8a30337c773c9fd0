/*
 * Reads and writes the two player settings through a store pointer looked up once, at
 * construction; each access checks it, so a missing store yields defaults.
 */
#include "game/game_flow/GameSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/StorageSystem.h"

namespace game {

GameSettings::GameSettings(engine::World& world) {
  if (auto* storage = world.GetSystem<engine::StorageSystem>()) store_ = &storage->settings();
}

float GameSettings::MusicVolume() const {
  const float stored = store_ ? store_->GetFloat(kMusicVolumeKey, 1) : 1;
  // The finite check comes first because a clamp lets NaN through.
  return std::isfinite(stored) ? std::clamp(stored, 0.f, 1.f) : 1.f;
}

void GameSettings::SetMusicVolume(float volume) {
  if (store_) store_->SetFloat(kMusicVolumeKey, volume);
}

bool GameSettings::HapticOn() const { return (store_ ? store_->GetInt(kHapticKey, 1) : 1) == 1; }

void GameSettings::SetHapticOn(bool on) {
  if (!store_) return;
  store_->SetInt(kHapticKey, on ? 1 : 0);
  store_->Save();
}

}  // namespace game
