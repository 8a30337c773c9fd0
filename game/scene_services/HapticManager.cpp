/*
 * Finds the vibration service once in OnCreate and sends each pulse through it. With no vibrator
 * the pointer stays null and Vibrate does nothing.
 */
#include "game/scene_services/HapticManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"

namespace game {

void HapticManager::OnCreate() {
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
  world().KeepAcrossLoad(gameObject());
  engine::DeviceVibration* service = world().GetSystem<engine::DeviceVibration>();
  vibrator = service && service->hasVibrator() ? service : nullptr;
}

int HapticManager::AndroidVersion() const {
  const engine::DeviceVibration* service = world().GetSystem<engine::DeviceVibration>();
  return service ? service->apiLevel() : 0;
}

void HapticManager::Vibrate(int64_t milliseconds, int32_t amplitude) {
  if (!vibrator) return;
  // Clamped while still 64 bits wide, since narrowing first could wrap a large value. A negative
  // length such as -5 becomes 0.
  const int duration = int(std::clamp<int64_t>(milliseconds, 0, std::numeric_limits<int>::max()));
  // One-shot effects with an amplitude exist from API level 26; before that only the duration is given.
  if (AndroidVersion() > 25)
    vibrator->Vibrate(duration, amplitude);
  else
    vibrator->Vibrate(duration);
}

}  // namespace game
