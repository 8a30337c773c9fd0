/*
 * Checks that the social and platform SDK systems answer their callers from a later world step,
 * never from inside the asking call. The fixture owns a World and a log capture; tests add the SDK
 * as a system, set its delay or outcome, ask, and then step the world frame by frame. Since the
 * answers arrive during a step, counting steps pins the exact frame of an answer.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppPlatformSdk.h"
#include "engine/platform/SocialSdk.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

// Asks from inside a frame, as a start-up component would.
class Asker : public Component {
 public:
  std::function<void()> ask;
  void OnFirstFrame() override { ask(); }
};

class SdkStandIn : public ::testing::Test {
 protected:
  void AskInFirstFrame(std::function<void()> ask) {
    // The callback is set after the component is added, which is early enough because OnFirstFrame
    // runs in a later Step.
    world.CreateObject("Startup").AddComponent<Asker>().ask = std::move(ask);
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }

  // Declared before the world so that it is destroyed after it and still catches what is logged
  // during teardown.
  log::Capture capture;
  World world;
};

class SocialSdkDelay : public SdkStandIn, public ::testing::WithParamInterface<int> {};

TEST_P(SocialSdkDelay, InitAnswersInALaterFrameNeverInsideTheCall) {
  SocialSdk& sdk = world.AddSystem<SocialSdk>();
  sdk.SetInitDelayFrames(GetParam());
  uint64_t askedIn = 0, answeredIn = 0;
  AskInFirstFrame([&] {
    askedIn = world.time.frame;
    sdk.Init([&] { answeredIn = world.time.frame; });
    EXPECT_EQ(answeredIn, 0u);
    EXPECT_TRUE(sdk.isInitializing());
  });

  // With a delay of 4 asked in frame n, four steps run frames n to n + 3 without an answer and the
  // fifth, n + 4, delivers it. A delay of 0 behaves like 1.
  const int delay = std::max(1, GetParam());  // 0 still means later

  Steps(delay);  // the asking frame and all but the last of the wait
  EXPECT_EQ(answeredIn, 0u);
  EXPECT_FALSE(sdk.isInitialized());
  Steps(1);

  EXPECT_EQ(answeredIn, askedIn + uint64_t(delay));
  EXPECT_TRUE(sdk.isInitialized());
}

INSTANTIATE_TEST_SUITE_P(Frames, SocialSdkDelay, ::testing::Values(0, 1, 4));

TEST_F(SdkStandIn, SocialSdkActivationCountsOnlyAfterASuccessfulInit) {
  SocialSdk& sdk = world.AddSystem<SocialSdk>();
  sdk.SetInitFails(true);
  int answers = 0;
  // A failed init still calls back, so ActivateApp runs here but must not be counted.
  sdk.Init([&] {
    ++answers;
    sdk.ActivateApp();
  });
  Steps(5);

  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(sdk.isInitialized());
  EXPECT_EQ(sdk.activations(), 0);
  EXPECT_TRUE(capture.Contains("Social SDK failed to initialize"));

  sdk.SetInitFails(false);
  sdk.Init([&] { sdk.ActivateApp(); });
  Steps(5);
  EXPECT_EQ(sdk.activations(), 1);
}

TEST_F(SdkStandIn, EveryInitCallerIsAnsweredEvenWhenOneThrows) {
  SocialSdk& sdk = world.AddSystem<SocialSdk>();
  int answered = 0;
  // Both callers wait for the same init; the exception from the first is caught and logged, and
  // the second still gets its answer.
  sdk.Init([] { throw std::runtime_error("callback broke"); });
  sdk.Init([&] { ++answered; });
  Steps(3);
  sdk.Init([&] { ++answered; });  // already initialized: still later, not now
  EXPECT_EQ(answered, 1);
  Steps(1);

  EXPECT_EQ(answered, 2);
  EXPECT_TRUE(capture.Contains("Exception in the social SDK init callback: callback broke"));
}

struct CheckCase {
  DependencyStatus result;
  bool hasInstance;
  // GoogleTest prints parameters with this operator, so a failing case shows its status instead of
  // raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const CheckCase& c) { return out << ToString(c.result); }
};

class AppPlatformCheck : public SdkStandIn, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(AppPlatformCheck, AnswersLaterWithTheStatusAndAnInstanceOnlyWhenAvailable) {
  AppPlatformSdk& sdk = world.AddSystem<AppPlatformSdk>("test-project");
  sdk.SetCheckDelayFrames(2);
  sdk.SetCheckResult(GetParam().result);
  std::optional<DependencyStatus> answer;
  AskInFirstFrame([&] { sdk.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answer = s; }); });

  // Delay 2: the asking frame and the one after it stay silent, the third step answers.
  Steps(2);
  EXPECT_FALSE(answer);
  EXPECT_FALSE(sdk.DefaultInstance());
  Steps(1);

  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, GetParam().result);
  EXPECT_EQ(sdk.DefaultInstance().has_value(), GetParam().hasInstance);
  if (GetParam().hasInstance)
    EXPECT_EQ(sdk.DefaultInstance()->projectId, "test-project");
  else
    EXPECT_TRUE(capture.Contains(std::string("dependencies not available: ") + ToString(GetParam().result)));
}

INSTANTIATE_TEST_SUITE_P(Results, AppPlatformCheck,
                         ::testing::Values(CheckCase{DependencyStatus::Available, true},
                                           CheckCase{DependencyStatus::Missing, false},
                                           CheckCase{DependencyStatus::UpdateRequired, false}));

}  // namespace
}  // namespace engine
