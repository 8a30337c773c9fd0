// The title scene as the player meets it: the first scene, its start button, the cover and loading panel, and the
// battle scene it leads into.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/platform/AppPlatformSdk.h"
#include "engine/platform/SocialSdk.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "game/game_flow/Title.h"
#include "game/scene_services/FadeManager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/TitleScene.h"
#include "game/sdk_startup/AppPlatformStarter.h"
#include "game/sdk_startup/SocialSdkStarter.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

constexpr RefPoint kStartButton{540, 1565};
// Frames of the two waits after the press: 1.5 s to the loading panel, 3 s more to the battle scene.
constexpr int kCoverFrames = 90;
constexpr int kLoadingFrames = 180;

size_t CountLines(const engine::log::Capture& log, engine::LogLevel level, std::string_view fragment) {
  size_t n = 0;
  for (const engine::LogLine& line : log.Lines())
    if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

class TitleScene : public ::testing::Test {
 protected:
  // The platform starter's readiness is static and outlives a world, so it is cleared before the
  // scene builds its starters and again in TearDown; otherwise one test's finished check would
  // carry over into the next.
  void SetUp() override {
    game::AppPlatformStarter::ForgetForNewRun();
    game::RegisterGameScenes(driver.world());
    // Asks the world for its first scene rather than naming the title, which lets the first test
    // check which scene that is.
    driver.LoadScene(driver.world().firstScene());
  }
  void TearDown() override { game::AppPlatformStarter::ForgetForNewRun(); }

  std::string Scene() { return driver.world().sceneName(); }
  // 1 is fully covered, 0 fully clear. The path exists in the title and in the battle scene, so
  // this works on both sides of the scene change.
  float Cover() const { return driver.Get<engine::Image>("Canvas/Fade").alpha(); }
  bool Loading() const { return driver.IsActive("Canvas/LoadingPanel"); }

  HeadlessDriver driver;
};

TEST_F(TitleScene, TheGameStartsOnTheTitleThatOpensFromBlack) {
  EXPECT_EQ(Scene(), game::kTitleSceneName);
  EXPECT_EQ(Cover(), 1);
  EXPECT_FALSE(Loading());
  EXPECT_TRUE(driver.IsActive("Canvas/StartButton"));
  EXPECT_EQ(driver.Text("Canvas/StartButton/Text"), "게임 시작");
  // Set to a different rate first, so the 60 read below must have been put there while the title
  // ran and cannot be a leftover.
  driver.world().time.targetFrameRate = 30;
  driver.Seconds(1);
  driver.Frames(1);
  EXPECT_EQ(Cover(), 0);
  EXPECT_EQ(driver.world().time.targetFrameRate, 60);
  // The battle scene's managers are not there yet.
  EXPECT_EQ(driver.Find("Managers/GameManager"), nullptr);
  EXPECT_TRUE(driver.Errors().empty());
}

TEST_F(TitleScene, StartCoversTheScreenShowsTheLoadingPanelThenOpensTheBattle) {
  // Waits out the opening fade, which takes about a second, so that the cover measured later
  // belongs to the press.
  driver.Seconds(1.2);
  driver.Tap(kStartButton);
  EXPECT_TRUE(driver.Get<game::Title>("Managers/Title").isStart);
  driver.Seconds(1);
  EXPECT_EQ(Cover(), 1) << "covered within the default second";
  // The second above was 60 frames, so this runs 90 - 60 - 1 = 29 more and stops at frame 89 after
  // the tap. The single frame that follows is the 90th, which pins the panel to one exact frame.
  driver.Frames(kCoverFrames - 60 - 1);
  EXPECT_FALSE(Loading());
  driver.Frames(1);
  EXPECT_TRUE(Loading()) << "1.5 s after the press";
  // The same trick for the second wait: 179 frames must leave the title in place and the 180th
  // must open the battle.
  driver.Frames(kLoadingFrames - 1);
  EXPECT_EQ(Scene(), game::kTitleSceneName);
  driver.Frames(1);
  ASSERT_EQ(Scene(), game::kBattleSceneName) << "4.5 s after the press";
  EXPECT_EQ(driver.Find("Canvas/StartButton"), nullptr) << "the title is gone";

  // The battle runs as it does when opened directly: it opens covered, clears, and the first wave comes.
  EXPECT_GT(Cover(), 0.98f);
  driver.Seconds(1);
  EXPECT_EQ(Cover(), 0);
  EXPECT_EQ(driver.Text("Canvas/HUD/CurrentStageText"), "CHAPTER 1-1");
  driver.Seconds(3);
  ASSERT_NE(game::StageManager::instance.get(), nullptr);
  EXPECT_FALSE(game::StageManager::instance->spawnedEnemies.empty());
  EXPECT_TRUE(driver.Errors().empty());
}

TEST_F(TitleScene, ASecondPressWhileStartingStartsNothingTwice) {
  driver.Seconds(1.2);
  driver.Tap(kStartButton);
  driver.Seconds(0.5);
  // Half a second into a one-second fade the cover is partly drawn, which is what makes a restart
  // visible.
  const float halfCovered = Cover();
  ASSERT_GT(halfCovered, 0.4f);
  driver.Tap(kStartButton);  // two frames
  // A fade begun again from clear would have dropped below the remembered value.
  EXPECT_GT(Cover(), halfCovered) << "the cover is not started over";
  // Still on the first press's clock: the battle opens 4.5 s after it.
  driver.Frames(kCoverFrames + kLoadingFrames - 30 - 2 - 1);
  // 30 frames of waiting, 2 of the second tap and 270 - 30 - 2 - 1 = 237 here make 269, one short
  // of the change.
  EXPECT_EQ(Scene(), game::kTitleSceneName);
  driver.Frames(1);
  EXPECT_EQ(Scene(), game::kBattleSceneName);
  // Remembers which manager the first load made. A second start would end about half a second
  // after the first, well within the two seconds waited next, and would put another manager in its
  // place.
  const auto* game = game::GameManager::instance.get();
  driver.Seconds(2);
  EXPECT_EQ(game::GameManager::instance.get(), game) << "the battle scene is loaded once";
}

TEST_F(TitleScene, WithoutAFadeManagerTheStartStillLeadsIntoTheBattle) {
  driver.world().Destroy(driver.Get("Managers/FadeManager"));
  driver.Frames(1);
  driver.Tap(kStartButton);
  // The missing manager costs one warning and no error, and the waits below keep their usual
  // lengths without a fade.
  EXPECT_EQ(CountLines(driver.log(), engine::LogLevel::Warning, "there is no FadeManager"), 1u);
  driver.Frames(kCoverFrames);
  EXPECT_TRUE(Loading());
  driver.Frames(kLoadingFrames);
  EXPECT_EQ(Scene(), game::kBattleSceneName);
  EXPECT_TRUE(driver.Errors().empty());
}

TEST_F(TitleScene, TheSdksStartInTheTitleAndOnceForTheWholeRun) {
  // These references are still used after the battle scene has opened; the systems belong to the
  // world, not to a scene.
  auto& social = *driver.world().GetSystem<engine::SocialSdk>();
  auto& platform = *driver.world().GetSystem<engine::AppPlatformSdk>();
  driver.Seconds(1);
  EXPECT_EQ(social.activations(), 1);
  EXPECT_EQ(platform.checks(), 1);
  EXPECT_TRUE(game::AppPlatformStarter::IsReady());
  driver.Tap(kStartButton);
  driver.Seconds(4.5);
  ASSERT_EQ(Scene(), game::kBattleSceneName);
  driver.Seconds(1);
  // The title's social starter came along; the battle scene built no second pair.
  EXPECT_EQ(driver.world().FindObjectsOfType<game::SocialSdkStarter>(true).size(), 1u);
  // Opened directly, the battle scene has a platform starter of its own, as the next test shows.
  // Reached from the title it has none, since readiness is already recorded.
  EXPECT_TRUE(driver.world().FindObjectsOfType<game::AppPlatformStarter>(true).empty());
  EXPECT_EQ(social.activations(), 1);
  EXPECT_EQ(platform.checks(), 1);
  // A resume is still reported, once.
  driver.world().SetAppPaused(true);
  driver.world().SetAppPaused(false);
  driver.Frames(1);
  // One activation from the start of the run and one from this resume.
  EXPECT_EQ(social.activations(), 2);
}

TEST(TitleSceneDirect, TheBattleSceneOpenedDirectlyStartsEachSdkOnce) {
  // This test does not use the fixture, so it clears the static state itself, before the scene
  // loads and again at its end.
  game::AppPlatformStarter::ForgetForNewRun();
  HeadlessDriver driver;
  game::RegisterGameScenes(driver.world());
  driver.LoadScene(game::kBattleSceneName);
  driver.Frames(10);
  EXPECT_EQ(driver.world().FindObjectsOfType<game::SocialSdkStarter>(true).size(), 1u);
  EXPECT_EQ(driver.world().FindObjectsOfType<game::AppPlatformStarter>(true).size(), 1u);
  EXPECT_EQ(driver.world().GetSystem<engine::SocialSdk>()->activations(), 1);
  EXPECT_EQ(driver.world().GetSystem<engine::AppPlatformSdk>()->checks(), 1);
  game::AppPlatformStarter::ForgetForNewRun();
}

// The scenes' full-screen pictures fill a 9:16 screen and keep 9:16 on any other, centred.
TEST(ScreenFittedImages, FillTheScreenAtTheReferenceAspect) {
  struct Case {
    int width, height;
    engine::UiRect expected;
  };
  // The first screen is already 9:16. On the square one the height limits: 1080 * 9 / 16 = 607.5
  // wide, leaving (1080 - 607.5) / 2 = 236.25 on the left.
  for (Case c : {Case{540, 960, {0, 0, 540, 960}}, Case{1080, 1080, {236.25f, 0, 607.5f, 1080}}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    DriverOptions options;
    options.screen = {c.width, c.height};
    // The screen size goes in through the options at construction, so each case needs a driver of
    // its own.
    HeadlessDriver driver(options);
    game::RegisterGameScenes(driver.world());
    driver.LoadScene(game::kTitleSceneName);
    driver.Frames(1);
    const engine::UiRect backdrop = driver.Get<engine::RectTransform>("Canvas/Backdrop").ScreenRect();
    EXPECT_NEAR(backdrop.x, c.expected.x, 0.01f);
    EXPECT_NEAR(backdrop.y, c.expected.y, 0.01f);
    EXPECT_NEAR(backdrop.width, c.expected.width, 0.01f);
    EXPECT_NEAR(backdrop.height, c.expected.height, 0.01f);

    driver.LoadScene(game::kBattleSceneName);
    driver.Frames(1);
    engine::GameObject& hit = driver.Get("Canvas/HitVolume");
    // Switched on by hand, then given a frame before its rect is read.
    hit.SetActive(true);
    driver.Frames(1);
    const engine::UiRect tint = hit.GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(tint.width, c.expected.width, 0.01f);
    EXPECT_NEAR(tint.height, c.expected.height, 0.01f);
  }
}

struct Rgb {
  int r, g, b;
};

Rgb At(const engine::OffscreenRenderer& image, RefPoint point) {
  // Scales a point of the 1080 x 1920 reference to the image and truncates: on a 540 x 960 image
  // {330, 1600} reads pixel (165, 800).
  const uint32_t p = image.PixelAt(int(point.x * float(image.width()) / 1080), int(point.y * float(image.height()) / 1920));
  // Red sits in the top byte, then green, then blue, and the lowest byte is dropped: 0xFFA01EFF
  // gives 255, 160, 30.
  return {int((p >> 24) & 0xff), int((p >> 16) & 0xff), int((p >> 8) & 0xff)};
}

TEST_F(TitleScene, ThePictureShowsTheLogoAndAnOrangeStartButtonOnTheNightSky) {
  // Past the opening fade; the black cover would otherwise darken the sampled colours.
  driver.Seconds(1.1);
  auto& render = engine::RenderSystem::Of(driver.world());
  engine::OffscreenRenderer image(driver.world().screen.width, driver.world().screen.height);
  ASSERT_TRUE(image.ok()) << image.error();
  image.Draw(render.BuildFrame(driver.world()), render.clearColor);
  const Rgb sky = At(image, {60, 60});
  EXPECT_LT(sky.r + sky.g + sky.b, 120) << "a dark sky";
  const Rgb button = At(image, {330, 1600});
  EXPECT_GT(button.r, 200);
  // High red alone would also fit white, so red must exceed blue by a wide margin.
  EXPECT_GT(button.r, button.b + 120) << "the start button is orange";
  // Somewhere across the first line of the logo the yellow letters show.
  int yellow = 0;
  // Takes 145 samples along one row, since a single point could fall between two letters. The
  // green limit keeps out deep orange and the blue limit keeps out white; more than 10 hits are
  // enough.
  for (float x = 250; x < 830; x += 4) {
    const Rgb p = At(image, {x, 280});
    if (p.r > 200 && p.g > 160 && p.b < 140) ++yellow;
  }
  EXPECT_GT(yellow, 10);
}

}  // namespace
}  // namespace test
