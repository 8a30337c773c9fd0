/*
 * Checks how the two SDK starters behave when their SDK is slow, failing, already running or
 * absent. Most tests use a bare world: they add the SDK system, set its delay and result, load a
 * small scene that creates a starter, then step frames and compare counters and log lines. That
 * order matters, because a starter turns to its SDK as soon as it is created. The platform starter
 * keeps its readiness and app in static state shared by all tests, so it is cleared around each
 * one. The last test repeats the start in the real battle scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppPlatformSdk.h"
#include "engine/platform/SocialSdk.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "game/sdk_startup/AppPlatformStarter.h"
#include "game/sdk_startup/SocialSdkStarter.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

using engine::DependencyStatus;
using engine::LogLevel;
using game::AppPlatformStarter;
using game::SocialSdkStarter;

constexpr double kFrame = 1.0 / 60;

// Counts lines of exactly the given level, so a warning never passes for an error. The tests use
// this to tell a tolerated failure from a reported one.
size_t CountLines(const engine::log::Capture& log, LogLevel level, std::string_view fragment) {
  size_t n = 0;
  for (const engine::LogLine& line : log.Lines())
    if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

// A bare world with only the SDK stand-ins; starters are built in scenes so their creation steps run as in the game.
class SdkStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    AppPlatformStarter::ForgetForNewRun();
    world.RegisterScene("Social", [](engine::World& w) { w.CreateObject("Social").AddComponent<SocialSdkStarter>(); });
    world.RegisterScene("Platform",
                        [](engine::World& w) { w.CreateObject("Platform").AddComponent<AppPlatformStarter>(); });
    // Loading this scene unloads the one before it, which shows what outlives a scene.
    world.RegisterScene("Empty", [](engine::World&) {});
  }
  void TearDown() override { AppPlatformStarter::ForgetForNewRun(); }

  // The SDKs' delays are set in frames, so the step count here can be compared with them directly.
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // No frame runs between pause and resume, so a count read straight afterwards shows what the
  // resume call did by itself.
  void Resume() {
    world.SetAppPaused(true);
    world.SetAppPaused(false);
  }

  // Declared before the world, so it is constructed first and destroyed after it.
  engine::log::Capture log;
  engine::World world;
};

// ---- social SDK --------------------------------------------------------------------------------------------------

TEST_F(SdkStartup, ActivationAtCreationWaitsForTheInitToComplete) {
  auto& sdk = world.AddSystem<engine::SocialSdk>();
  // With a delay of 3, steps one and two leave the count at 0, and the third completes the init
  // and delivers the waiting activation.
  sdk.SetInitDelayFrames(3);
  world.LoadSceneNow("Social");
  EXPECT_TRUE(sdk.isInitializing());
  EXPECT_EQ(sdk.activations(), 0);
  Steps(2);
  EXPECT_EQ(sdk.activations(), 0);
  Steps(1);
  EXPECT_TRUE(sdk.isInitialized());
  EXPECT_EQ(sdk.activations(), 1);
  // Idle frames must not repeat the report.
  Steps(10);
  EXPECT_EQ(sdk.activations(), 1);
  EXPECT_EQ(CountLines(log, LogLevel::Warning, ""), 0u);
  EXPECT_EQ(CountLines(log, LogLevel::Error, ""), 0u);
}

TEST_F(SdkStartup, AnInitializedSdkHearsTheActivationAtOnceWithoutASecondInit) {
  auto& sdk = world.AddSystem<engine::SocialSdk>();
  // The test initializes the SDK itself, so the starter meets one that is already up and takes the
  // direct path: the activation is counted before another frame runs.
  sdk.Init(nullptr);
  Steps(5);
  ASSERT_TRUE(sdk.isInitialized());
  world.LoadSceneNow("Social");
  EXPECT_EQ(sdk.activations(), 1);
  EXPECT_FALSE(sdk.isInitializing());
}

TEST_F(SdkStartup, EveryResumeReportsOneActivationAndAPauseNone) {
  auto& sdk = world.AddSystem<engine::SocialSdk>();
  world.LoadSceneNow("Social");
  Steps(5);
  ASSERT_EQ(sdk.activations(), 1);
  world.SetAppPaused(true);
  EXPECT_EQ(sdk.activations(), 1);
  world.SetAppPaused(false);
  EXPECT_EQ(sdk.activations(), 2);
  Resume();
  Resume();
  // One at creation, one from the first resume and two from this pair.
  EXPECT_EQ(sdk.activations(), 4);
}

TEST_F(SdkStartup, AResumeDuringTheInitIsReportedWhenItCompletesBesideTheCreationOne) {
  auto& sdk = world.AddSystem<engine::SocialSdk>();
  sdk.SetInitDelayFrames(4);
  world.LoadSceneNow("Social");
  Steps(1);
  // Comes one frame into a four-frame init, so the creation's report and this one both wait.
  // Neither replaces the other: completion delivers 2.
  Resume();
  EXPECT_EQ(sdk.activations(), 0);
  Steps(4);
  EXPECT_EQ(sdk.activations(), 2);
}

TEST_F(SdkStartup, AFailedInitLosesThatActivationAndTheNextResumeTriesAgain) {
  auto& sdk = world.AddSystem<engine::SocialSdk>();
  sdk.SetInitFails(true);
  world.LoadSceneNow("Social");
  Steps(5);
  EXPECT_FALSE(sdk.isInitialized());
  EXPECT_EQ(sdk.activations(), 0);
  // The SDK says why the report went nowhere; the game itself is not told and carries on.
  EXPECT_EQ(CountLines(log, LogLevel::Warning, "app activation ignored"), 1u);
  EXPECT_EQ(CountLines(log, LogLevel::Error, ""), 0u);

  sdk.SetInitFails(false);
  // The resume has to begin a new init, as the first one failed and nothing else starts another.
  Resume();
  Steps(5);
  EXPECT_TRUE(sdk.isInitialized());
  // One, not two: the activation lost with the failed init was not kept for later.
  EXPECT_EQ(sdk.activations(), 1);
}

TEST_F(SdkStartup, TheStarterOutlivesSceneLoadsAndALaterOneReportsBesideIt) {
  auto& sdk = world.AddSystem<engine::SocialSdk>();
  world.LoadSceneNow("Social");
  Steps(5);
  world.LoadSceneNow("Empty");
  // The social starter is still there although the scene that made it is gone.
  ASSERT_EQ(world.FindObjectsOfType<SocialSdkStarter>().size(), 1u);
  world.LoadSceneNow("Social");
  EXPECT_EQ(world.FindObjectsOfType<SocialSdkStarter>().size(), 2u);
  // The second starter reported its own creation; the surviving one adds nothing on a scene load.
  EXPECT_EQ(sdk.activations(), 2);
  Resume();
  // Both starters hear the resume and each reports it, so the count goes from 2 to 4.
  EXPECT_EQ(sdk.activations(), 4);
}

TEST_F(SdkStartup, SocialStarterWithoutTheSdkLogsAndTheWorldRunsOn) {
  world.LoadSceneNow("Social");
  Resume();
  Steps(3);
  // One line from the creation and one from the resume; the three frames stepped afterwards add
  // none.
  EXPECT_EQ(CountLines(log, LogLevel::Error, "there is no social SDK"), 2u);
  EXPECT_TRUE(world.fatalError().empty());
}

// ---- app platform SDK --------------------------------------------------------------------------------------------

TEST_F(SdkStartup, AnAvailableCheckRecordsTheDefaultAppInALaterFrame) {
  auto& sdk = world.AddSystem<engine::AppPlatformSdk>("merge-project");
  sdk.SetCheckDelayFrames(3);
  world.LoadSceneNow("Platform");
  // The check has begun by the time the load returns, but its answer takes three steps. Readiness
  // and app must both stay unset until then.
  EXPECT_EQ(sdk.checks(), 1);
  Steps(2);
  EXPECT_FALSE(AppPlatformStarter::IsReady());
  EXPECT_FALSE(AppPlatformStarter::App().has_value());
  Steps(1);
  EXPECT_TRUE(AppPlatformStarter::IsReady());
  ASSERT_TRUE(AppPlatformStarter::App().has_value());
  EXPECT_EQ(AppPlatformStarter::App()->projectId, "merge-project");
  EXPECT_EQ(CountLines(log, LogLevel::Info, "App platform SDK is ready"), 1u);
  EXPECT_EQ(CountLines(log, LogLevel::Error, ""), 0u);
}

// Adds a status parameter to the shared fixture, so its setup and clearing apply here too.
class UnavailableStatus : public SdkStartup, public ::testing::WithParamInterface<DependencyStatus> {};

TEST_P(UnavailableStatus, LogsTheStatusByNameKeepsNotReadyAndNeverRetries) {
  auto& sdk = world.AddSystem<engine::AppPlatformSdk>();
  sdk.SetCheckResult(GetParam());
  world.LoadSceneNow("Platform");
  // Long enough for a retry to show up in the check count below.
  Steps(30);
  const std::string expected =
      std::string("Could not resolve all app platform dependencies: ") + engine::ToString(GetParam());
  EXPECT_EQ(CountLines(log, LogLevel::Error, expected), 1u);
  EXPECT_FALSE(AppPlatformStarter::IsReady());
  EXPECT_FALSE(AppPlatformStarter::App().has_value());
  EXPECT_EQ(sdk.checks(), 1);
  EXPECT_EQ(CountLines(log, LogLevel::Info, "App platform SDK is ready"), 0u);
}

// Each test is named after its status, through the same ToString that supplies the expected log
// text.
INSTANTIATE_TEST_SUITE_P(Statuses, UnavailableStatus,
                         ::testing::Values(DependencyStatus::Missing, DependencyStatus::UpdateRequired,
                                           DependencyStatus::Disabled, DependencyStatus::Failed),
                         [](const auto& info) { return std::string(engine::ToString(info.param)); });

TEST_F(SdkStartup, AFailedCheckAnsweringAfterASuccessfulOneLeavesTheAppAlone) {
  auto& sdk = world.AddSystem<engine::AppPlatformSdk>("first");
  sdk.SetCheckDelayFrames(2);
  world.LoadSceneNow("Platform");
  // A second starter asks before the first answer is back, and its check is going to fail later.
  sdk.SetCheckResult(DependencyStatus::Failed);
  // These settings must not touch the check already running: that one succeeds at step 2 and this
  // one fails at step 4, so the failure arrives last.
  sdk.SetCheckDelayFrames(4);
  world.CreateObject("Late").AddComponent<AppPlatformStarter>();
  ASSERT_EQ(sdk.checks(), 2);
  // Covers both answers. The late failure is logged, but the readiness and the app recorded
  // earlier must stand.
  Steps(6);
  EXPECT_EQ(CountLines(log, LogLevel::Error, "Could not resolve all app platform dependencies: Failed"), 1u);
  EXPECT_TRUE(AppPlatformStarter::IsReady());
  ASSERT_TRUE(AppPlatformStarter::App().has_value());
  EXPECT_EQ(AppPlatformStarter::App()->projectId, "first");
}

TEST_F(SdkStartup, OnceReadyALaterStarterDoesNotCheckAgain) {
  world.AddSystem<engine::AppPlatformSdk>();
  world.LoadSceneNow("Platform");
  Steps(5);
  ASSERT_TRUE(AppPlatformStarter::IsReady());
  // The reload makes a new starter, yet readiness is static and still set, so the count of checks
  // stays at 1.
  world.LoadSceneNow("Platform");
  Steps(5);
  EXPECT_EQ(world.GetSystem<engine::AppPlatformSdk>()->checks(), 1);
}

TEST_F(SdkStartup, AStarterCreatedDuringARunningCheckStartsASecondOne) {
  auto& sdk = world.AddSystem<engine::AppPlatformSdk>();
  sdk.SetCheckDelayFrames(5);
  world.LoadSceneNow("Platform");
  Steps(1);
  // One step into a five-step check nothing is recorded yet, so the new starter has no reason to
  // hold back.
  world.LoadSceneNow("Platform");
  EXPECT_EQ(sdk.checks(), 2);
  Steps(10);
  EXPECT_TRUE(AppPlatformStarter::IsReady());
  // The first check still answers although its scene was replaced, so the ready line appears
  // twice.
  EXPECT_EQ(CountLines(log, LogLevel::Info, "App platform SDK is ready"), 2u);
}

TEST_F(SdkStartup, TheCheckStillCountsAfterItsStarterWasUnloaded) {
  auto& sdk = world.AddSystem<engine::AppPlatformSdk>();
  sdk.SetCheckDelayFrames(4);
  world.LoadSceneNow("Platform");
  world.LoadSceneNow("Empty");
  EXPECT_EQ(world.FindObjectOfType<AppPlatformStarter>(), nullptr);  // not kept across loads
  // The answer arrives at step 4, when the starter that asked is gone; handling it must therefore
  // not depend on that object.
  Steps(6);
  EXPECT_TRUE(AppPlatformStarter::IsReady());
  EXPECT_TRUE(world.fatalError().empty());
}

TEST_F(SdkStartup, PlatformStarterWithoutTheSdkLogsAndStaysNotReady) {
  world.LoadSceneNow("Platform");
  Steps(5);
  // A single line over five frames: the starter does not keep asking.
  EXPECT_EQ(CountLines(log, LogLevel::Error, "there is no app platform SDK"), 1u);
  EXPECT_FALSE(AppPlatformStarter::IsReady());
}

// ---- in the battle scene -----------------------------------------------------------------------------------------

TEST(SdkStartupInBattle, TheBattleSceneStartsBothSdksWithoutWaitingForThem) {
  AppPlatformStarter::ForgetForNewRun();
  HeadlessDriver driver;
  game::RegisterGameScenes(driver.world());
  driver.LoadScene(game::kBattleSceneName);
  auto* social = driver.world().GetSystem<engine::SocialSdk>();
  ASSERT_NE(social, nullptr);
  // Loading the scene does not wait for the init, so no activation has been counted yet; the
  // frames below let it complete.
  EXPECT_EQ(social->activations(), 0);
  driver.Frames(10);
  EXPECT_EQ(social->activations(), 1);
  EXPECT_TRUE(AppPlatformStarter::IsReady());
  EXPECT_TRUE(driver.Errors().empty());
  // Without the fixture's TearDown, the readiness gained here would leak into whichever test runs
  // next.
  AppPlatformStarter::ForgetForNewRun();
}

}  // namespace
}  // namespace test
