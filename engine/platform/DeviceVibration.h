#pragma once
// The bridge to the phone's vibrator. A desktop has none: each request is checked as the phone would check it,
// logged, and kept in a short record list so tests can see what the game asked for.
#include <cstddef>
#include <deque>

#include "engine/core/System.h"

namespace engine {

struct VibrationRecord {
  int durationMs;
  int amplitude;  // 1..255, or DeviceVibration::kDefaultAmplitude
};

class DeviceVibration final : public System {
 public:
  static constexpr int kDefaultAmplitude = -1;
  static constexpr size_t kMaxRecords = 64;

  explicit DeviceVibration(int apiLevel = 26) : apiLevel_(apiLevel) {}

  bool hasVibrator() const { return hasVibrator_; }
  void SetHasVibrator(bool has) { hasVibrator_ = has; }
  // The phone OS version number the game branches on (amplitude control came with 26).
  int apiLevel() const { return apiLevel_; }
  void SetApiLevel(int level) { apiLevel_ = level; }

  // A duration of 0 or less, or an amplitude outside 1..255 other than the default, is refused with a warning,
  // as a phone would refuse it.
  void Vibrate(int durationMs, int amplitude = kDefaultAmplitude);
  void Cancel();

  // The latest requests, oldest first.
  const std::deque<VibrationRecord>& records() const { return records_; }
  int cancels() const { return cancels_; }
  void ClearRecords() {
    records_.clear();
    cancels_ = 0;
  }

 private:
  int apiLevel_;
  bool hasVibrator_ = false;
  std::deque<VibrationRecord> records_;
  int cancels_ = 0;
};

}  // namespace engine
