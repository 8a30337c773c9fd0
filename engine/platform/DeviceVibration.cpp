/*
 * Validates vibration requests, logs them and keeps the latest ones. An accepted request is
 * recorded even when the device has no vibrator; a refused one leaves no record.
 */
#include "engine/platform/DeviceVibration.h"

#include "engine/core/Log.h"

namespace engine {

void DeviceVibration::Vibrate(int durationMs, int amplitude) {
  if (durationMs <= 0) {
    log::Warning("Vibration of {} ms refused: the duration must be above 0", durationMs);
    return;
  }
  if (amplitude != kDefaultAmplitude && (amplitude < 1 || amplitude > 255)) {
    log::Warning("Vibration of {} ms refused: amplitude {} is outside 1..255", durationMs, amplitude);
    return;
  }
  log::Info("Vibrate {} ms at amplitude {}{}", durationMs,
            amplitude == kDefaultAmplitude ? std::string("default") : std::to_string(amplitude),
            hasVibrator_ ? "" : " (no vibrator on this device)");
  // Makes room first, so the list never exceeds kMaxRecords and the oldest request goes.
  if (records_.size() == kMaxRecords) records_.pop_front();
  records_.push_back({durationMs, amplitude});
}

void DeviceVibration::Cancel() {
  log::Info("Vibration cancelled");
  // Only counted; earlier records stay.
  ++cancels_;
}

}  // namespace engine
