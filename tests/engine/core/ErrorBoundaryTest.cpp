/*
 * Checks that an exception thrown by game code stays inside the step, system hook, routine or
 * listener that threw it: it is logged as an error and the rest of the frame runs. A LoadError is
 * treated differently, as it becomes the world's fatal error and asks it to quit. Recorders note
 * each lifecycle step in a shared event list, which Take hands over for comparison, while the
 * captured log shows what was reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "WorldFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ErrorBoundary : public WorldFixture {
 protected:
  // Counts only lines at error level, so the same words in a warning do not satisfy a test.
  size_t Errors(std::string_view fragment) const {
    size_t n = 0;
    for (const LogLine& line : captured.Lines())
      if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) ++n;
    return n;
  }
  static void ThrowOn(Recorder& r, std::string_view step) {
    // The step name is copied into the closure, since the hook runs long after the string_view
    // passed in may have lost its text.
    r.hook = [step = std::string(step)](Recorder& self, std::string_view now) {
      if (now == step) throw std::runtime_error(self.tag + " broke in " + step);
    };
  }
};

TEST_F(ErrorBoundary, AThrowingStepIsLoggedAndTheFrameGoesOn) {
  ThrowOn(*ObjectWith("A").GetComponent<Recorder>(), "frame");
  ObjectWith("B");
  Step(2);
  // "A:frame" appears twice: throwing does not switch the component off, and B gets its turn each
  // time.
  EXPECT_THAT(Take(), ElementsAre("A:create", "A:enabled", "B:create", "B:enabled", "A:first", "B:first", "A:frame",
                                  "B:frame", "A:frame", "B:frame"));
  EXPECT_EQ(Errors("A broke in frame"), 2u);
  EXPECT_EQ(Errors("per-frame step of test::Recorder on 'A'"), 2u);
}

TEST_F(ErrorBoundary, AThrowingSystemHookIsLoggedAndTheFrameGoesOn) {
  struct Broken : System {
    void BeforeFrame(World&) override { throw std::runtime_error("system broke"); }
  };
  world.AddSystem<Broken>();
  ObjectWith("A");
  Step(1);
  EXPECT_THAT(Take(), ElementsAre("A:create", "A:enabled", "A:first", "A:frame"));
  EXPECT_EQ(Errors("system broke"), 1u);
}

TEST_F(ErrorBoundary, AThrowingCreationStepStillLeavesAWorkingCopy) {
  GameObject& enemy = TemplateWith("E");
  // The hook is set on the template, and the error from the copy's creation shows that Instantiate
  // carries it over.
  ThrowOn(*enemy.GetComponent<Recorder>(), "create");
  GameObject& copy = world.Instantiate(enemy);
  Step();
  EXPECT_EQ(Errors("E broke in create"), 1u);
  EXPECT_TRUE(copy.GetComponent<Recorder>()->isActiveAndEnabled());
  EXPECT_THAT(Take(), ElementsAre("E:create", "E:enabled", "E:first", "E:frame"));
}

// Throws only after a suspension, so the exception arises while the world resumes the routine, not
// inside StartRoutine.
Routine Fails(std::vector<std::string>& log) {
  log.push_back("before");
  co_await NextFrame{};
  throw std::runtime_error("routine broke");
}

Routine FailsInside(std::vector<std::string>& log) {
  co_await Fails(log);
  // Not reached: the exception passes through the co_await and ends the outer routine too.
  log.push_back("never");
}

TEST_F(ErrorBoundary, AThrowingRoutineEndsAloneAndIsLogged) {
  Recorder& host = *ObjectWith("Host").GetComponent<Recorder>();
  RoutineHandle failing = host.StartRoutine(FailsInside(events));
  // Captures nothing and takes the list as a parameter: captures live in the closure object, not
  // in the coroutine, and would be lost if the closure went first.
  auto ticker = [](Log& log) -> Routine {
    for (int i = 0; i < 2; ++i) {
      co_await NextFrame{};
      log.push_back("tick");
    }
  };
  host.StartRoutine(ticker(events));
  // Clears the creation steps and "before", which is logged at once because a routine runs up to
  // its first wait when started.
  Take();
  Step(2);
  EXPECT_THAT(Take(), ElementsAre("Host:first", "Host:frame", "tick", "Host:frame", "tick"));
  // The handle turns false once its routine has ended, by an exception as well.
  EXPECT_FALSE(failing);
  EXPECT_EQ(Errors("routine broke"), 1u);
  EXPECT_EQ(Errors("a routine on test::Recorder of 'Host'"), 1u);
}

TEST_F(ErrorBoundary, AThrowingListenerIsLoggedAndTheOthersStillHearTheEvent) {
  Event<int> onGold;
  std::vector<int> heard;
  // Added first, so the second listener hears the event only if Invoke goes on after a throw.
  onGold.AddListener([](int) { throw std::runtime_error("listener broke"); });
  onGold.AddListener([&](int gold) { heard.push_back(gold); });
  onGold.Invoke(5);
  EXPECT_THAT(heard, ElementsAre(5));
  EXPECT_EQ(Errors("listener broke"), 1u);
}

TEST_F(ErrorBoundary, ALoadErrorInAStepBecomesTheWorldsFatalError) {
  ObjectWith("Loader").GetComponent<Recorder>()->hook = [](Recorder&, std::string_view step) {
    if (step == "frame") throw LoadError("data/pools.json: key 'gold' is missing");
  };
  Step();
  EXPECT_THAT(world.fatalError(), HasSubstr("data/pools.json: key 'gold' is missing"));
  EXPECT_TRUE(world.quitRequested());
  // Logged once, although the error is also kept as the fatal one.
  EXPECT_EQ(Errors("pools.json"), 1u);
}

TEST_F(ErrorBoundary, ALoadErrorInARoutineBecomesTheWorldsFatalError) {
  auto loads = []() -> Routine {
    co_await NextFrame{};
    throw LoadError("Stages/Stage9.json: no waves");
  };
  ObjectWith("Loader").GetComponent<Recorder>()->StartRoutine(loads());
  // One step is enough, as it resumes the routine from its single wait.
  Step();
  EXPECT_THAT(world.fatalError(), HasSubstr("Stage9.json"));
  EXPECT_TRUE(world.quitRequested());
}

}  // namespace
}  // namespace engine::test
