#pragma once
// Vibration through the device's vibrator, when it has one. Survives scene loads; a later copy never takes over.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/platform/DeviceVibration.h"

namespace game {

class HapticManager : public engine::Component {
 public:
  static inline engine::Handle<HapticManager> instance;

  // The device's vibrator service; none on a device without one.
  engine::DeviceVibration* vibrator = nullptr;

  void Vibrate(int64_t milliseconds, int32_t amplitude);
  int AndroidVersion() const;
  void TriggerWeakHaptic() { Vibrate(20, 30); }
  void TriggerStrongHaptic() { Vibrate(50, 255); }

  void OnCreate() override;
};

}  // namespace game
