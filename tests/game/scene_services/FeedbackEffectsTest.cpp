// The camera shake, the health bar's handle, the flung death sprite and vibration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include <glm/geometric.hpp>

#include "ServiceScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DeviceVibration.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/scene_services/CameraShake.h"
#include "game/scene_services/DieSprite.h"
#include "game/scene_services/HapticManager.h"
#include "game/scene_services/HpSliderUI.h"
#include "game/scenes/UiKit.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

using engine::GameObject;
using game::CameraShake;

// ---- camera shake ----------------------------------------------------------------------------------------------

class CameraShakeTest : public ::testing::Test {
 protected:
  // Not the origin, so a shake that put the camera back at zero would be noticed.
  const glm::vec3 rest{0, 5, -10};

  void SetUp() override {
    LoadBuiltScene(driver, [this](engine::World& world) {
      GameObject& cameraObject = world.CreateObject("Main Camera");
      cameraObject.transform().SetPosition(rest);
      auto& camera = cameraObject.AddComponent<engine::Camera>();
      world.CreateObject("CameraShake").AddComponent<CameraShake>().mainCamera = camera;
    });
    // A frame first, so the shake's first step sees a frame's delta as it would in play.
    driver.Frames(1);
  }

  static CameraShake& Shaker() { return *CameraShake::instance; }
  glm::vec3 Offset() const { return driver.Get("Main Camera").transform().position() - rest; }
  // Compared exactly: a finished shake must put the rest position back, not merely come near it.
  bool AtRest() const { return Offset() == glm::vec3(0); }
  // Within `intensity` of the rest position on x and y, never off it in depth.
  ::testing::AssertionResult Within(float intensity) const {
    const glm::vec3 o = Offset();
    if (std::abs(o.x) <= intensity && std::abs(o.y) <= intensity && o.z == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "offset (" << o.x << ", " << o.y << ", " << o.z << ") beyond "
                                         << intensity;
  }

  HeadlessDriver driver;
};

// The first shake is 500 times stronger and far longer, so anything left of it breaks the narrow
// bound of the second.
TEST_F(CameraShakeTest, ANewShakeStopsTheOldOneAndStartsFromRest) {
  Shaker().Shake(5, 10);
  driver.Frames(5);
  ASSERT_FALSE(Within(0.01f));

  Shaker().Shake(0.01f, 0.1f);
  // Checked before a frame runs: starting a shake must itself drop the old offset. Taking the
  // shaken position as the new rest would fail here.
  EXPECT_TRUE(Within(0.01f));
  // 0.1 s is six frames of 1/60 s: five are still within the shake and the sixth ends it.
  for (int i = 0; i < 5; ++i) {
    driver.Frames(1);
    EXPECT_TRUE(Within(0.01f)) << "frame " << i + 1;
  }
  driver.Frames(1);
  EXPECT_TRUE(AtRest());
  // One more second is well inside the first shake's 10 s, so it would still be moving the camera
  // if it had not been stopped.
  driver.Frames(60);
  EXPECT_TRUE(AtRest()) << "the first shake went on";
}

// A shake of 0.1 game seconds takes 0.1 * 60 = 6 frames at normal speed. At double speed each
// frame counts for 1/30 s, which leaves 3.
struct ShakeLength {
  const char* name;
  float timeScale;
  int frames;  // of 1/60 s real time until the camera is back at rest
};
// Failures name the case rather than dumping its bytes.
void PrintTo(const ShakeLength& c, std::ostream* out) { *out << c.name; }

// Adds the parameter to the camera fixture, whose SetUp still builds the scene at normal speed;
// the test changes the scale afterwards.
class ShakeDuration : public CameraShakeTest, public ::testing::WithParamInterface<ShakeLength> {};

TEST_P(ShakeDuration, IsMeasuredInGameTime) {
  driver.world().time.scale = GetParam().timeScale;
  // Lets a frame pass at the new scale, so the shake's first step already sees a scaled delta.
  driver.Frames(1);
  Shaker().Shake(0.5f, 0.1f);
  // Stops one frame short of the end, so the check fails if the shake is over too early as well as
  // too late.
  driver.Frames(GetParam().frames - 1);
  EXPECT_FALSE(AtRest());
  EXPECT_TRUE(Within(0.5f));
  driver.Frames(1);
  EXPECT_TRUE(AtRest());
}

INSTANTIATE_TEST_SUITE_P(Speeds, ShakeDuration,
                         ::testing::Values(ShakeLength{"AtNormalSpeed", 1, 6}, ShakeLength{"AtDoubleSpeed", 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraShakeTest, AShakeOfNoDurationOnlyPutsTheCameraAtRest) {
  Shaker().Shake(5, 10);
  driver.Frames(3);
  Shaker().Shake(5, 0);
  // No frame has run since the call, so a duration of zero must end the old shake and reset the
  // camera at once.
  EXPECT_TRUE(AtRest());
  driver.Frames(3);
  EXPECT_TRUE(AtRest());
}

// ---- health bar handle -----------------------------------------------------------------------------------------

struct HandleCase {
  const char* name;
  // When false, hpSliderHandle stays unset and the component has to find the handle through the
  // slider's handleRect.
  bool handleGiven;  // the handle object is named, rather than taken from the slider
};
void PrintTo(const HandleCase& c, std::ostream* out) { *out << c.name; }

class HpSliderHandle : public ::testing::TestWithParam<HandleCase> {
 protected:
  void SetUp() override {
    LoadBuiltScene(driver, [this](engine::World& world) {
      engine::Canvas& canvas = engine::Canvas::CreateObject(world, "Canvas", engine::CanvasMode::Overlay);
      engine::Slider& slider = game::ui::Bar(world, "HpBar", canvas.gameObject(), {100, 100, 300, 40},
                                             engine::Color::Rgb(0x222222), engine::Color::Rgb(0xff3333), true);
      slider.SetValue(1);
      auto& hp = slider.gameObject().AddComponent<game::HpSliderUI>();
      hp.hpSlider = slider;
      if (GetParam().handleGiven) hp.hpSliderHandle = slider.handleRect->gameObject();
    });
  }

  engine::Slider& Slider() const { return driver.Get<engine::Slider>("Canvas/HpBar"); }
  game::HpSliderUI& Hp() const { return driver.Get<game::HpSliderUI>("Canvas/HpBar"); }
  // Found by its path and not through the slider, so it can still be read after the slider has let
  // go of it.
  engine::RectTransform& Handle() const {
    return driver.Get<engine::RectTransform>("Canvas/HpBar/Handle Slide Area/Handle");
  }
  // Compares addresses: the slider moves whatever handleRect points to, so being attached means
  // pointing at this very handle.
  bool Attached() const { return Slider().handleRect.get() == &Handle(); }
  // The component reacts in its frame step, so a new value shows no effect until a frame has run.
  void SetAndStep(float value, int frames = 1) {
    Slider().SetValue(value);
    driver.Frames(frames);
  }

  HeadlessDriver driver;
};

// The values sit close on both sides of the threshold: 0.32 lets the handle go and 0.33 takes it
// back.
TEST_P(HpSliderHandle, IsLetGoAtOrBelowTheThresholdAndTakenBackAboveIt) {
  SetAndStep(1);
  EXPECT_TRUE(Attached());
  EXPECT_FALSE(Hp().isDetached);

  SetAndStep(0.32f);
  EXPECT_FALSE(Attached());
  EXPECT_TRUE(Hp().isDetached);
  // Taken after the release. A handle that still followed the slider would move when the value
  // drops to 0.1.
  const float letGoAt = Handle().anchorMin().x;
  SetAndStep(0.1f);
  EXPECT_EQ(Handle().anchorMin().x, letGoAt) << "a released handle no longer follows the value";

  SetAndStep(0.33f);
  EXPECT_TRUE(Attached());
  EXPECT_FALSE(Hp().isDetached);
}

TEST_P(HpSliderHandle, StayingLowChangesNothingAfterTheFirstFrame) {
  SetAndStep(0.2f);
  ASSERT_TRUE(Hp().isDetached);
  // Whatever the slider holds from now on is left alone while the value stays low.
  engine::RectTransform& other = driver.Get<engine::RectTransform>("Canvas/HpBar/Fill Area");
  // Serves as a marker: if the component cleared or reset handleRect in each low frame, this
  // rectangle would be gone after the 30 frames.
  Slider().handleRect = other;
  SetAndStep(0.2f, 30);
  EXPECT_EQ(Slider().handleRect.get(), &other);
  EXPECT_TRUE(Hp().isDetached);
}

INSTANTIATE_TEST_SUITE_P(Handles, HpSliderHandle,
                         ::testing::Values(HandleCase{"Named", true}, HandleCase{"FromTheSlider", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- death sprite ----------------------------------------------------------------------------------------------

TEST(DieSpriteTest, IsFlungUpwardWithAStrengthFromTwentyToTwentySix) {
  HeadlessDriver driver;
  LoadBuiltScene(driver, [](engine::World& world) {
    GameObject& corpse = world.CreateObject("Corpse");
    auto& body = corpse.AddComponent<engine::Rigidbody>();
    // A mass other than 1 tells an impulse from a plain velocity change: an impulse of 20 gives
    // this body a speed of 10.
    body.mass = 2;
    auto& die = corpse.AddComponent<game::DieSprite>();
    die.rb = body;
    die.rbSprite = corpse.AddComponent<engine::SpriteRenderer>();
  });
  auto& die = driver.Get<game::DieSprite>("Corpse");
  auto& body = driver.Get<engine::Rigidbody>("Corpse");
  auto picture = std::make_shared<const engine::Sprite>("enemy", 1, 1, std::vector<uint32_t>{0xff0000ff});

  // The strength varies within a range, so many throws are checked rather than one.
  for (int i = 0; i < 200; ++i) {
    // Without this the throws would add up, and the velocity would no longer show the strength of
    // the latest one.
    body.ResetMotion();
    die.SpriteDie(picture, 1.5f);
    // Turns the velocity back into the impulse that caused it, since the body starts each pass at
    // rest.
    const glm::vec3 impulse = body.velocity * body.mass;
    const float strength = glm::length(impulse);
    // The small margin allows for float rounding in dividing by the mass and multiplying it back.
    EXPECT_GE(strength, 20 - 1e-3f);
    EXPECT_LE(strength, 26 + 1e-3f);
    EXPECT_GT(impulse.y / strength, 0);
    const glm::vec3 spin = body.angularVelocity * body.mass;
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(spin[axis]), 100 + 1e-3f);
  }
  // The scale is set and not multiplied: after 200 calls with 1.5 it is still 1.5.
  EXPECT_EQ(die.transform().localScale(), glm::vec3(1.5f));
  EXPECT_EQ(driver.Get<engine::SpriteRenderer>("Corpse").sprite, picture);
}

// ---- vibration -------------------------------------------------------------------------------------------------

struct VibrationCase {
  const char* name;
  int apiLevel;
  bool strong;
  int durationMs;
  // Below API level 26 the expected value is the device's default constant; from 26 on it is 30
  // for weak and 255 for strong.
  int amplitude;
};
void PrintTo(const VibrationCase& c, std::ostream* out) { *out << c.name; }

class Vibration : public ::testing::TestWithParam<VibrationCase> {};

// The weak cases sit on both sides of the limit, at 25 and 26, so moving it by one level fails a
// case.
TEST_P(Vibration, GivesAnAmplitudeFromApiLevelTwentySix) {
  HeadlessDriver driver;
  auto& device = driver.world().AddSystem<engine::DeviceVibration>(GetParam().apiLevel);
  // Needed for a record to appear at all; the test without a vibrator leaves this out and expects
  // none.
  device.SetHasVibrator(true);
  auto& haptic = driver.world().CreateObject("HapticManager").AddComponent<game::HapticManager>();
  if (GetParam().strong)
    haptic.TriggerStrongHaptic();
  else
    haptic.TriggerWeakHaptic();
  // Must hold before the first record is read, as indexing an empty list is undefined.
  ASSERT_EQ(device.records().size(), 1u);
  EXPECT_EQ(device.records()[0].durationMs, GetParam().durationMs);
  EXPECT_EQ(device.records()[0].amplitude, GetParam().amplitude);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Vibration,
    ::testing::Values(VibrationCase{"WeakOn25", 25, false, 20, engine::DeviceVibration::kDefaultAmplitude},
                      VibrationCase{"WeakOn26", 26, false, 20, 30},
                      VibrationCase{"StrongOn25", 25, true, 50, engine::DeviceVibration::kDefaultAmplitude},
                      VibrationCase{"StrongOn30", 30, true, 50, 255}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VibrationWithoutVibrator, DoesNothing) {
  HeadlessDriver driver;
  // Level 26 supports amplitudes, so the missing vibrator is what keeps the list empty.
  auto& device = driver.world().AddSystem<engine::DeviceVibration>(26);
  auto& haptic = driver.world().CreateObject("HapticManager").AddComponent<game::HapticManager>();
  haptic.TriggerStrongHaptic();
  EXPECT_TRUE(device.records().empty());
}

}  // namespace
}  // namespace test
