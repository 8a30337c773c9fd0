/*
 * Checks the vibration device as a desktop sees it: requests are validated, then recorded and
 * logged, with no motor to run. A log capture and the record list together show which calls got
 * through.
 */
#include "engine/platform/DeviceVibration.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(DeviceVibration, ADesktopHasNoVibratorAndTheDefaultApiLevel) {
  DeviceVibration vibration;

  EXPECT_FALSE(vibration.hasVibrator());
  EXPECT_EQ(vibration.apiLevel(), 26);
  EXPECT_EQ(DeviceVibration(21).apiLevel(), 21);
}

TEST(DeviceVibration, RecordsAndLogsValidRequestsAndRefusesBadOnes) {
  log::Capture capture;
  DeviceVibration vibration;

  // Two of the five calls are valid. Zero duration, zero amplitude and amplitude 256 are each
  // logged as refused and leave no record.
  vibration.Vibrate(40, 128);
  vibration.Vibrate(15);
  vibration.Vibrate(0, 100);
  vibration.Vibrate(30, 0);
  vibration.Vibrate(30, 256);
  vibration.Cancel();

  ASSERT_EQ(vibration.records().size(), 2u);
  EXPECT_EQ(vibration.records()[0].durationMs, 40);
  EXPECT_EQ(vibration.records()[0].amplitude, 128);
  EXPECT_EQ(vibration.records()[1].amplitude, DeviceVibration::kDefaultAmplitude);
  EXPECT_EQ(vibration.cancels(), 1);
  EXPECT_TRUE(capture.Contains("Vibrate 40 ms at amplitude 128 (no vibrator on this device)"));
  EXPECT_TRUE(capture.Contains("Vibrate 15 ms at amplitude default"));
  EXPECT_EQ(capture.Count("refused"), 3u);
}

TEST(DeviceVibration, KeepsOnlyTheLatestRecords) {
  log::SetConsoleEnabled(false);
  DeviceVibration vibration;
  // Ten requests too many push out the ten oldest, so the front record is the one of 11 ms.
  for (int ms = 1; ms <= int(DeviceVibration::kMaxRecords) + 10; ++ms) vibration.Vibrate(ms);
  log::SetConsoleEnabled(true);

  EXPECT_EQ(vibration.records().size(), DeviceVibration::kMaxRecords);
  EXPECT_EQ(vibration.records().front().durationMs, 11);
  EXPECT_EQ(vibration.records().back().durationMs, int(DeviceVibration::kMaxRecords) + 10);
}

}  // namespace
}  // namespace engine
