// The screen cover, the screen-fitted image and the on/off switch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "ServiceScene.h"
#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scene_services/FadeManager.h"
#include "game/scene_services/ResponsiveImage.h"
#include "game/scene_services/ToggleSlider.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/UiKit.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

using engine::GameObject;
using engine::RectTransform;
using game::FadeManager;
using game::ToggleSlider;

// In float, like the alpha it is compared with. Thirty frames make half a second here.
constexpr float kFrame = float(HeadlessDriver::kFrameSeconds);

// The name is part of every path the tests look up, such as "Canvas/Fade".
engine::Canvas& AddCanvas(engine::World& world) {
  return engine::Canvas::CreateObject(world, "Canvas", engine::CanvasMode::Overlay);
}

// ---- screen fit ------------------------------------------------------------------------------------------------

struct ScreenCase {
  int screenWidth, screenHeight;
  glm::vec2 expected;
};

class ResponsiveImageTest : public ::testing::TestWithParam<ScreenCase> {};

// The screen is set before the scene loads because the image takes its size only once; set
// afterwards, it would have no effect on the result.
TEST_P(ResponsiveImageTest, KeepsTheReferenceAspectInsideTheScreen) {
  const ScreenCase& c = GetParam();
  HeadlessDriver driver;
  game::RegisterGameScenes(driver.world());
  driver.world().screen = engine::Screen{c.screenWidth, c.screenHeight};
  LoadBuiltScene(driver, [](engine::World& world) {
    GameObject& canvas = AddCanvas(world).gameObject();
    RectTransform& rect = RectTransform::CreateObject(world, "Backdrop", &canvas);
    rect.gameObject().AddComponent<engine::Image>();
    rect.gameObject().AddComponent<game::ResponsiveImage>();
  });
  driver.Frames(1);
  auto& rect = driver.Get<RectTransform>("Canvas/Backdrop");
  // Screen pixels, whatever the canvas scale; centred, so it lies inside the screen.
  const engine::UiRect onScreen = rect.ScreenRect();
  EXPECT_NEAR(onScreen.width, c.expected.x, 0.01f);
  EXPECT_NEAR(onScreen.height, c.expected.y, 0.01f);
  EXPECT_GE(onScreen.x, -0.01f);
  EXPECT_LE(onScreen.x + onScreen.width, float(c.screenWidth) + 0.01f);
  EXPECT_LE(onScreen.y + onScreen.height, float(c.screenHeight) + 0.01f);

  // Sized once: a later change of screen is not followed.
  const glm::vec2 sized = rect.size();
  // Only the width doubles, which changes the aspect. A 1080x2400 screen becomes 2160x2400, where
  // a fresh fit would go by height and give 1350x2400 pixels instead of the first 1080x1920.
  driver.world().screen = engine::Screen{c.screenWidth * 2, c.screenHeight};
  driver.Frames(1);
  EXPECT_EQ(rect.size(), sized);
}

// The reference aspect is 1080:1920, or 0.5625. A screen of 1440x1920 has 0.75, so the height
// limits the image and its width is 1920 * 0.5625 = 1080. A screen of 1080x2400 has 0.45, so the
// width limits it and its height is 1080 / 0.5625 = 1920.
INSTANTIATE_TEST_SUITE_P(Screens, ResponsiveImageTest,
                         ::testing::Values(ScreenCase{1080, 2400, {1080, 1920}},   // taller: by width
                                           ScreenCase{1440, 1920, {1080, 1920}},   // wider: by height
                                           ScreenCase{2160, 3840, {2160, 3840}},   // same aspect: by width
                                           // Canvases scaled down and up: the pixels, not the canvas units.
                                           ScreenCase{540, 960, {540, 960}},
                                           ScreenCase{2160, 4800, {2160, 3840}}));

// ---- fade ------------------------------------------------------------------------------------------------------

class FadeTest : public ::testing::Test {
 protected:
  void SetUp() override { game::RegisterGameScenes(driver.world()); }

  // The opening fade starts as part of the load, so the image and the duration must be set inside
  // the build. On return the alpha already holds the fade's first value: 1 for a normal duration,
  // 0 for a duration of zero.
  void LoadFadeScene(float fadeDuration = 1) {
    LoadBuiltScene(driver, [fadeDuration](engine::World& world) {
      GameObject& canvas = AddCanvas(world).gameObject();
      auto& image = game::ui::Fill(world, "Fade", canvas).gameObject().AddComponent<engine::Image>();
      image.color = engine::Color::Black();
      image.raycastTarget = false;
      auto& fade = world.CreateObject("FadeManager").AddComponent<FadeManager>();
      fade.fadeImage = image;
      fade.fadeDuration = fadeDuration;
    });
  }
  float Alpha() const { return driver.Get<engine::Image>("Canvas/Fade").alpha(); }
  // Dereferences the registered manager, so a scene holding one must be loaded first.
  FadeManager& Fade() const { return *FadeManager::instance; }

  HeadlessDriver driver;
};

TEST_F(FadeTest, SceneOpensCoveredAndClears) {
  LoadFadeScene();
  EXPECT_EQ(Alpha(), 1) << "covered before the first frame is drawn";
  driver.Frames(1);
  EXPECT_FLOAT_EQ(Alpha(), 1 - kFrame / 1);
  // With the frame before, 30 of the 60 frames have passed and the alpha is half. The 32 frames
  // that follow run two past the end, so the final value can be compared exactly.
  driver.Frames(29);
  EXPECT_NEAR(Alpha(), 0.5f, 1e-4);
  driver.Frames(32);
  EXPECT_EQ(Alpha(), 0);
  // The colour is kept; only the alpha moved.
  const engine::Color c = driver.Get<engine::Image>("Canvas/Fade").color;
  EXPECT_EQ(engine::Color(c.r, c.g, c.b, 1), engine::Color::Black());
}

// FadeIn brings the cover in, raising the alpha from 0 to 1; the fade that opens a scene runs the
// other way.
TEST_F(FadeTest, FadeInDuringFadeOutStartsFromClearAndEndsCovered) {
  LoadFadeScene();
  driver.Frames(20);
  ASSERT_NEAR(Alpha(), 1 - 20 * kFrame, 1e-4);
  Fade().FadeIn();
  // The first step runs at once: one frame's worth above 0, not a continuation from two thirds.
  EXPECT_NEAR(Alpha(), kFrame, 1e-4);
  driver.Seconds(1);
  driver.Frames(1);
  EXPECT_EQ(Alpha(), 1);
  // Had the opening fade survived alongside the new one, it would have pulled the alpha below 1
  // during these frames.
  driver.Frames(30);
  EXPECT_EQ(Alpha(), 1) << "the replaced fade-out must not come back";
}

TEST_F(FadeTest, FadeRunsOnGameTime) {
  // Set before the load, so the opening fade runs at double speed from its first step. A quarter
  // of a real second is then half a second of game time, hence an alpha of 0.5.
  driver.world().time.scale = 2;
  LoadFadeScene();
  driver.Seconds(0.25);
  EXPECT_NEAR(Alpha(), 0.5f, 1e-4);
  driver.Seconds(0.25);
  driver.Frames(1);
  EXPECT_EQ(Alpha(), 0) << "a 1 s fade at double speed is over after 0.5 s of real time";
}

TEST_F(FadeTest, FadeInOutCoversWaitsThenReveals) {
  LoadFadeScene();
  driver.Seconds(0.5);
  Fade().FadeInOut(0.5f);
  driver.Seconds(1);
  driver.Frames(1);
  EXPECT_EQ(Alpha(), 1);
  driver.Seconds(0.4);
  EXPECT_EQ(Alpha(), 1) << "still waiting";
  driver.Seconds(0.6);
  EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
  driver.Seconds(0.5);
  driver.Frames(2);
  EXPECT_EQ(Alpha(), 0);
}

// No frame is run in this test: the end value must be in place when the load returns, and again
// when FadeIn returns.
TEST_F(FadeTest, ZeroDurationSetsTheEndAtOnce) {
  LoadFadeScene(0);
  EXPECT_EQ(Alpha(), 0);
  Fade().FadeIn();
  EXPECT_EQ(Alpha(), 1);
}

TEST_F(FadeTest, MissingImageIsReportedAndHarmless) {
  LoadBuiltScene(driver, [](engine::World& world) { world.CreateObject("FadeManager").AddComponent<FadeManager>(); });
  // Many frames, yet one error line: the missing image is reported once and not on every frame.
  driver.Frames(70);
  EXPECT_EQ(CountLines(driver.log(), engine::LogLevel::Error, "has no fade image"), 1u);
}

TEST(BattleSceneFade, CoverSitsOverEverythingAndClearsWithinASecond) {
  HeadlessDriver driver;
  game::RegisterGameScenes(driver.world());
  driver.LoadScene("SampleScene");
  GameObject& canvas = driver.Get("Canvas");
  // The count is unsigned, so subtracting 1 from an empty canvas would wrap round to a huge index.
  ASSERT_GT(canvas.childCount(), 0u);
  EXPECT_EQ(canvas.child(canvas.childCount() - 1).name(), "Fade") << "the cover must draw last";
  auto& image = driver.Get<engine::Image>("Canvas/Fade");
  EXPECT_FALSE(image.raycastTarget);
  EXPECT_EQ(image.alpha(), 1);
  driver.Seconds(1);
  EXPECT_NEAR(image.alpha(), 0, 1e-5);
  // After the full second the alpha may still be a rounding error away from 0; one more frame
  // brings it to exactly 0.
  driver.Frames(1);
  EXPECT_EQ(image.alpha(), 0);
  EXPECT_TRUE(driver.Errors().empty());
}

// ---- switch ----------------------------------------------------------------------------------------------------

class ToggleSliderTest : public ::testing::Test {
 protected:
  // Both listeners write to the same list, so a test can check the order of the two events as well
  // as their values. A bool prints as 1 or 0, giving entries such as "bound 1". One frame has run
  // before each test body starts.
  void SetUp() override {
    game::RegisterGameScenes(driver.world());
    LoadBuiltScene(driver, [](engine::World& world) {
      GameObject& canvas = AddCanvas(world).gameObject();
      RectTransform& track = RectTransform::CreateObject(world, "Switch", &canvas);
      track.SetSizeDelta({120, 50});
      auto& background = track.gameObject().AddComponent<engine::Image>();
      RectTransform& knob = RectTransform::CreateObject(world, "Knob", &track.gameObject());
      knob.SetSizeDelta({40, 40});
      knob.gameObject().AddComponent<engine::Image>();
      auto& slider = track.gameObject().AddComponent<ToggleSlider>();
      slider.handle = knob;
      slider.background = background;
    });
    Slider().onValueChangedBound.AddListener([this](bool v) { heard.push_back("bound " + std::to_string(v)); });
    Slider().OnValueChangedEvent.AddListener([this](bool v) { heard.push_back("code " + std::to_string(v)); });
    driver.Frames(1);
  }

  ToggleSlider& Slider() const { return driver.Get<ToggleSlider>("Canvas/Switch"); }
  glm::vec2 Knob() const { return driver.Get<RectTransform>("Canvas/Switch/Knob").anchoredPosition(); }
  engine::Color Track() const { return driver.Get<engine::Image>("Canvas/Switch").color; }

  HeadlessDriver driver;
  std::vector<std::string> heard;
};

// An animated colour is compared with a tolerance, since interpolation may not land on the exact
// bits of its end value.
void ExpectColorNear(engine::Color actual, engine::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4);
  EXPECT_NEAR(actual.g, expected.g, 1e-4);
  EXPECT_NEAR(actual.b, expected.b, 1e-4);
  EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

// The ends follow from the sizes: a track 120 wide and a knob 40 wide leave (120 - 40) / 2 = 40 on
// either side of the centre.
TEST_F(ToggleSliderTest, KnobEndsSitInsideTheTrack) {
  EXPECT_EQ(Slider().handleOffPos, glm::vec2(-40, 0));
  EXPECT_EQ(Slider().handleOnPos, glm::vec2(40, 0));
  EXPECT_EQ(Knob(), glm::vec2(-40, 0));
  EXPECT_EQ(Track(), Slider().offColor);
}

TEST_F(ToggleSliderTest, SettingTheSameValueDoesNothing) {
  // With false as the second argument the change is not animated: knob and colour are at their
  // ends when the call returns, before any frame runs. Listeners are still told.
  Slider().SetValue(true, false);
  ASSERT_EQ(heard, (std::vector<std::string>{"bound 1", "code 1"}));
  EXPECT_EQ(Knob(), glm::vec2(40, 0));
  EXPECT_EQ(Track(), Slider().onColor);
  heard.clear();
  Slider().SetValue(true, false);
  // Asking for an animated change to the current value must not start a slide either, which the
  // isMoving check below confirms.
  Slider().SetValue(true, true);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(Slider().isMoving);
  EXPECT_TRUE(Slider().GetValue());
}

TEST_F(ToggleSliderTest, ToggleRaisesBothEventsThenSlidesOverTheMoveDuration) {
  Slider().Toggle();
  EXPECT_EQ(heard, (std::vector<std::string>{"bound 1", "code 1"}));
  EXPECT_TRUE(Slider().GetValue());
  // Seven frames are about 0.117 s of a 0.25 s slide, nearly halfway. The wide limits of -35 and
  // 35 check that the knob has left one end and not reached the other, without fixing the shape of
  // the motion.
  driver.Frames(7);
  EXPECT_GT(Knob().x, -35);
  EXPECT_LT(Knob().x, 35);
  EXPECT_TRUE(Slider().isMoving);
  driver.Seconds(0.25 - 7 * HeadlessDriver::kFrameSeconds);
  driver.Frames(1);
  EXPECT_NEAR(Knob().x, 40, 1e-3);
  EXPECT_NEAR(Knob().y, 0, 1e-3);
  ExpectColorNear(Track(), Slider().onColor);
  EXPECT_FALSE(Slider().isMoving);
}

// Five frames are about 0.083 s, so the first slide is still under way at the second toggle. The
// new slide must replace it, or the old one would keep pulling the knob to the on end. The events
// report both changes, since they do not wait for a slide to finish.
TEST_F(ToggleSliderTest, ToggledBackMidwayReturnsToTheOffEnd) {
  Slider().Toggle();
  driver.Frames(5);
  Slider().Toggle();
  EXPECT_EQ(heard, (std::vector<std::string>{"bound 1", "code 1", "bound 0", "code 0"}));
  driver.Seconds(0.5);
  EXPECT_NEAR(Knob().x, -40, 1e-3);
  ExpectColorNear(Track(), Slider().offColor);
}

TEST_F(ToggleSliderTest, NoMoveTimeSnapsToTheNewEnd) {
  // The same switch serves both durations, so the first pass turns it on and the second turns it
  // off. That is why the expected end is chosen from isOn and the list is cleared in each pass.
  for (float duration : {0.f, -0.5f}) {
    SCOPED_TRACE(duration);
    heard.clear();
    Slider().moveDuration = duration;
    Slider().Toggle();
    EXPECT_EQ(heard.size(), 2u) << "both events, as for an animated change";
    const glm::vec2 end = Slider().isOn ? Slider().handleOnPos : Slider().handleOffPos;
    EXPECT_EQ(Knob(), end) << "at the end at once";
    EXPECT_EQ(Track(), Slider().isOn ? Slider().onColor : Slider().offColor);
    EXPECT_FALSE(Slider().isMoving);
    driver.Frames(3);
    EXPECT_EQ(Knob(), end) << "and nothing pulls it anywhere else";
    // Progress worked out as elapsed time over duration would be 0 / 0 here, and the resulting NaN
    // would spread into the colour.
    EXPECT_FALSE(std::isnan(Track().r));
  }
}

// Removal goes by the id that AddListener returned, so the fixture's own listener on the same
// event stays and is still heard.
TEST_F(ToggleSliderTest, RemovedCodeListenerHearsNothing) {
  const engine::ListenerId id = Slider().OnValueChangedEvent.AddListener([this](bool) { heard.push_back("late"); });
  Slider().OnValueChangedEvent.RemoveListener(id);
  Slider().SetValue(true, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"bound 1", "code 1"}));
}

}  // namespace
}  // namespace test
