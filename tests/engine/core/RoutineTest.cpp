/*
 * Checks when coroutine routines start, wait, resume and stop, and how their lives are tied to the
 * component that runs them. Routines append lines to a Trace, which stamps each with the current
 * frame number, so the expected strings give both order and timing. Frames advance through Step at
 * a sixtieth of a second, and waits run on either the scaled game clock or the real one. In each
 * frame routines resume after the per-frame steps, in the order they were started.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "WorldFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What routines did, each line stamped with the frame it happened in.
struct Trace {
  const World& world;
  std::vector<std::string> lines;
  // The frame is read when the line is added, so a line shows when a routine resumed and not when
  // it was started. Routines hold the trace by reference across their waits, so it has to stay
  // alive for as long as they may resume.
  void Add(const std::string& what) { lines.push_back(what + "@" + std::to_string(world.time.frame)); }
};

// Needs no code of its own, because starting and stopping routines comes with Component.
class Host : public Component {};

Routine WaitGameThenSay(Trace& t, double seconds) {
  co_await WaitSeconds{seconds};
  t.Add("done");
}
Routine WaitRealThenSay(Trace& t, double seconds) {
  co_await WaitRealSeconds{seconds};
  t.Add("done");
}
// The name is taken by value so that the coroutine keeps its own copy. A reference to the caller's
// temporary string would dangle after the first wait. The loop has no end, so a ticker runs until
// something stops it.
Routine Ticker(Trace& t, std::string name) {
  for (;;) {
    co_await NextFrame{};
    t.Add(name);
  }
}

class Routines : public WorldFixture {
 protected:
  Host& NewHost(const std::string& name = "Host") { return world.CreateObject(name).AddComponent<Host>(); }
  Trace trace{world};
};

TEST_F(Routines, FirstSegmentRunsBeforeStartReturns) {
  // The trace is a parameter and not a capture, because captures live in the lambda object while
  // parameters are kept in the coroutine itself.
  auto body = [](Trace& t) -> Routine {
    t.Add("first segment");
    co_await NextFrame{};
    t.Add("second segment");
  };
  RoutineHandle h = NewHost().StartRoutine(body(trace));
  EXPECT_THAT(trace.lines, ElementsAre("first segment@0"));
  EXPECT_TRUE(h);
  Step();
  EXPECT_THAT(trace.lines, ElementsAre("first segment@0", "second segment@1"));
  // The handle turns false in the frame in which the body finishes.
  EXPECT_FALSE(h);
}

struct WaitCase {
  const char* name;
  bool real;
  double seconds;
  float scale;
  int startAfter;  // frames stepped before the routine starts
  // A game wait ends at startAfter + seconds * 60 / scale, rounded up to a whole frame and at
  // least one frame on: HalfSpeed gives 1 * 60 / 0.5 = 120, and Tiny gives 0.06 and so 1. A real
  // wait ignores the scale: RealAtHalfSpeed gives 5 + 60 = 65.
  uint64_t resumeFrame;
};

// Takes the parameter interface alone, because TestWithParam would bring in a second Test base
// next to the fixture's.
class RoutineWaits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeOnTheFirstFrameAtWhichTheWaitIsOver) {
  const WaitCase& c = GetParam();
  world.time.scale = c.scale;
  Step(c.startAfter);
  Host& host = NewHost();
  host.StartRoutine(c.real ? WaitRealThenSay(trace, c.seconds) : WaitGameThenSay(trace, c.seconds));
  while (trace.lines.empty() && world.time.frame < 1000) Step();
  // The loop gives up at frame 1000, so a wait that does not end fails here with an empty trace
  // instead of hanging the test.
  EXPECT_THAT(trace.lines, ElementsAre("done@" + std::to_string(c.resumeFrame)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoutineWaits,
    ::testing::Values(WaitCase{"OneSecond", false, 1.0, 1, 0, 60}, WaitCase{"OneSecondFromFrame10", false, 1.0, 1, 10, 70},
                      WaitCase{"HalfSecond", false, 0.5, 1, 0, 30}, WaitCase{"Tiny", false, 0.001, 1, 0, 1},
                      WaitCase{"Zero", false, 0.0, 1, 0, 1}, WaitCase{"DoubleSpeed", false, 1.0, 2, 0, 30},
                      WaitCase{"HalfSpeed", false, 1.0, 0.5f, 0, 120}, WaitCase{"RealAtDoubleSpeed", true, 1.0, 2, 0, 60},
                      WaitCase{"RealAtHalfSpeed", true, 1.0, 0.5f, 5, 65}, WaitCase{"RealQuarter", true, 0.25, 1, 0, 15}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChainCase {
  const char* name;
  bool real;
  double seconds;
  int count;
  uint64_t endFrame;  // the first frame at which count * seconds have passed
};

class RoutineChains : public Routines, public ::testing::WithParamInterface<ChainCase> {};

// The case is copied into the coroutine, which reads it again after each wait.
Routine Chain(Trace& t, ChainCase c) {
  for (int i = 0; i < c.count; ++i) {
    if (c.real)
      co_await WaitRealSeconds{c.seconds};
    else
      co_await WaitSeconds{c.seconds};
  }
  t.Add("done");
}

// A wait of 40 ms is 2.4 frames. If each of ten waits were rounded up to 3 frames, the chain would
// end at frame 30. Counting each wait from the moment the last one was due ends it at 0.4 s, which
// is frame 24.
TEST_P(RoutineChains, CarryTheirOvershootSoTheyDoNotDrift) {
  const ChainCase& c = GetParam();
  NewHost().StartRoutine(Chain(trace, c));
  while (trace.lines.empty() && world.time.frame < 1000) Step();
  EXPECT_THAT(trace.lines, ElementsAre("done@" + std::to_string(c.endFrame)));
}

INSTANTIATE_TEST_SUITE_P(Table, RoutineChains,
                         ::testing::Values(ChainCase{"TenTimesFiftyMs", false, 0.05, 10, 30},
                                           ChainCase{"TenTimesFortyMs", false, 0.04, 10, 24},
                                           ChainCase{"TenTimesTwentyFiveMs", false, 0.025, 10, 15},
                                           ChainCase{"ThreeTimesThreeTenths", false, 0.3, 3, 54},
                                           ChainCase{"RealTenTimesFortyMs", true, 0.04, 10, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, AtTheFixedFrameTimeBothClocksAdvanceTogether) {
  Step(600);
  EXPECT_EQ(world.time.frame, 600u);
  EXPECT_NEAR(world.time.realTime, 10.0, 1e-9);
  EXPECT_DOUBLE_EQ(world.time.gameTime, world.time.realTime);
  world.time.scale = 2;
  Step();
  EXPECT_FLOAT_EQ(world.time.delta, 2 * world.time.realDelta);
  // At double speed one frame adds 2/60 to the game clock and 1/60 to the real one, so they part
  // by 1/60.
  EXPECT_NEAR(world.time.gameTime - world.time.realTime, 1.0 / 60, 1e-9);
}

TEST_F(Routines, AtTimeScaleZeroGameWaitsHoldAndRealWaitsRun) {
  world.time.scale = 0;
  Host& host = NewHost();
  host.StartRoutine(WaitGameThenSay(trace, 0.1));
  host.StartRoutine(WaitRealThenSay(trace, 0.5));
  Step(600);
  // Only the real wait has ended, on frame 30 for 0.5 s. Frames are still counted at scale zero,
  // but the game clock stands still.
  EXPECT_THAT(trace.lines, ElementsAre("done@30"));
  EXPECT_EQ(world.time.delta, 0.0f);
  world.time.scale = 1;
  Step(6);
  // The game wait still needs its full 0.1 s, which is 6 frames from frame 600.
  EXPECT_THAT(trace.lines, ElementsAre("done@30", "done@606"));
}

TEST_F(Routines, NextFrameIsAlwaysTheNextFrame) {
  Host& host = NewHost();
  auto twice = [](Trace& t) -> Routine {
    co_await NextFrame{};
    t.Add("once");
    co_await NextFrame{};
    t.Add("twice");
  };
  host.StartRoutine(twice(trace));
  // Started inside a per-frame step, and by another routine while routines are being resumed.
  ObjectWith("Starter").GetComponent<Recorder>()->hook = [&](Recorder&, std::string_view step) {
    if (step == "frame" && world.time.frame == 3) host.StartRoutine(WaitGameThenSay(trace, 0));
  };
  auto starter = [](Trace& t, Host& h) -> Routine {
    co_await WaitSeconds{3.0 / 60};
    t.Add("starts another");
    h.StartRoutine(Ticker(t, "tick"));
  };
  host.StartRoutine(starter(trace, host));
  Step(4);
  // The zero wait began in frame 3's per-frame step, before routines resume, so it ends in that
  // same frame. The ticker was started while routines were already being resumed, so its NextFrame
  // has to mean frame 4. The two lines of frame 3 follow the order in which their routines were
  // started.
  EXPECT_THAT(trace.lines, ElementsAre("once@1", "twice@2", "starts another@3", "done@3", "tick@4"));
}

Routine Child(Trace& t, double seconds) {
  t.Add("child begins");
  co_await WaitSeconds{seconds};
  t.Add("child ends");
}

TEST_F(Routines, NestedRoutineRunsInlineAndTheParentGoesOnInTheSameFrame) {
  auto parent = [](Trace& t) -> Routine {
    t.Add("parent begins");
    // Awaiting a routine runs its first segment at once, inside the parent, so "child begins"
    // carries the parent's own frame number.
    co_await Child(t, 0.1);
    t.Add("parent goes on");
    // This child begins while frame 6 is resuming routines, so even a zero wait takes it to frame
    // 7.
    co_await Child(t, 0);
    t.Add("parent ends");
  };
  NewHost().StartRoutine(parent(trace));
  Step(7);
  EXPECT_THAT(trace.lines, ElementsAre("parent begins@0", "child begins@0", "child ends@6", "parent goes on@6",
                                       "child begins@6", "child ends@7", "parent ends@7"));
}

TEST_F(Routines, AwaitingAStartedRoutineGoesOnInTheFrameItEnds) {
  auto parent = [](Trace& t, Host& host) -> Routine {
    t.Add("parent begins");
    RoutineHandle child = host.StartRoutine(Child(t, 0.1));
    // The child was started on another host and runs by itself. The parent just waits for the
    // handle to end, 6 frames for 0.1 s.
    co_await child;
    t.Add("parent goes on");
    co_await child;  // already ended: no wait at all
    t.Add("again at once");
  };
  NewHost().StartRoutine(parent(trace, NewHost("Other")));
  Step(8);
  EXPECT_THAT(trace.lines, ElementsAre("parent begins@0", "child begins@0", "child ends@6", "parent goes on@6",
                                       "again at once@6"));
}

TEST_F(Routines, AwaitingAStoppedRoutineGoesOn) {
  Host& host = NewHost();
  RoutineHandle ticker = host.StartRoutine(Ticker(trace, "tick"));
  auto waiter = [](Trace& t, RoutineHandle h) -> Routine {
    co_await h;
    t.Add("goes on");
  };
  host.StartRoutine(waiter(trace, ticker));
  Step(2);
  host.StopRoutine(ticker);
  Step(2);
  // A stopped routine counts as ended for whoever awaits it. The waiter is not resumed inside
  // StopRoutine but in the next frame, so its line is stamped 3.
  EXPECT_THAT(trace.lines, ElementsAre("tick@1", "tick@2", "goes on@3"));
}

TEST_F(Routines, StopByHandleIsSafeTwiceAndAfterTheEnd) {
  Host& host = NewHost();
  RoutineHandle ticker = host.StartRoutine(Ticker(trace, "tick"));
  RoutineHandle brief = host.StartRoutine(WaitGameThenSay(trace, 0));
  Step(2);
  host.StopRoutine(ticker);
  EXPECT_FALSE(ticker);
  host.StopRoutine(ticker);
  // This routine ended by itself in frame 1, and the handle below is empty. Stopping either one
  // has no effect.
  host.StopRoutine(brief);
  host.StopRoutine(RoutineHandle());
  Step(2);
  EXPECT_THAT(trace.lines, ElementsAre("tick@1", "done@1", "tick@2"));
  // Neither the stopped routine nor the finished one leaves an entry behind.
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, StopAllRoutinesStopsOnlyThatComponentsRoutines) {
  Host& a = NewHost("A");
  Host& b = NewHost("B");
  a.StartRoutine(Ticker(trace, "a1"));
  a.StartRoutine(Ticker(trace, "a2"));
  b.StartRoutine(Ticker(trace, "b"));
  Step();
  a.StopAllRoutines();
  Step();
  EXPECT_THAT(trace.lines, ElementsAre("a1@1", "a2@1", "b@1", "b@2"));
}

TEST_F(Routines, DeactivatingTheHostStopsItsRoutinesForGood) {
  Host& host = NewHost();
  Host& caller = NewHost("Caller");
  // Started by one component on another: the host, not the caller, owns it.
  RoutineHandle onHost = host.StartRoutine(Ticker(trace, "host"));
  Step();
  // Hiding the caller must not touch the ticker, which logs once more in frame 2.
  caller.gameObject().SetActive(false);
  Step();
  host.gameObject().SetActive(false);
  // The routine is stopped inside SetActive, with no Step needed. Showing the host again does not
  // bring it back, so the trace ends at frame 2.
  EXPECT_FALSE(onHost);
  host.gameObject().SetActive(true);
  Step(2);
  EXPECT_THAT(trace.lines, ElementsAre("host@1", "host@2"));

  host.gameObject().SetActive(false);
  // Starting on an inactive host gives an empty handle and a message, and not even the first
  // segment runs.
  EXPECT_FALSE(host.StartRoutine(Ticker(trace, "refused")));
  EXPECT_TRUE(captured.Contains("cannot start"));
}

TEST_F(Routines, DestroyingTheHostStopsItsRoutinesAndFreesThem) {
  Host& host = NewHost();
  bool freed = false;
  auto guarded = [](Trace& t, bool& freedFlag) -> Routine {
    // The loop below does not end by itself, so the flag can be set only by destroying the
    // suspended coroutine, which runs the destructors of its locals.
    struct SetOnExit {
      bool& flag;
      ~SetOnExit() { flag = true; }
    } guard{freedFlag};
    for (;;) {
      co_await Child(t, 1.0 / 60);  // nested frames must go too
    }
  };
  RoutineHandle h = host.StartRoutine(guarded(trace, freed));
  Step();
  world.Destroy(host.gameObject());
  Step();
  EXPECT_FALSE(h);
  EXPECT_TRUE(freed);
  // The frame that destroyed the host may still have added lines, so they are dropped before
  // checking that nothing follows.
  trace.lines.clear();
  Step(3);
  EXPECT_THAT(trace.lines, IsEmpty());
}

TEST_F(Routines, ARoutineMayDeactivateItsOwnHost) {
  GameObject& host = ObjectWith("H");
  auto hides = [](Trace& t, GameObject& object) -> Routine {
    co_await NextFrame{};
    t.Add("hides");
    // This stops the routine while it is running, so its coroutine cannot be destroyed on the
    // spot. The body goes on to its next co_await and is not resumed from there.
    object.SetActive(false);
    t.Add("runs on to its next wait");
    co_await NextFrame{};
    t.Add("never");
  };
  RoutineHandle h = host.GetComponent<Recorder>()->StartRoutine(hides(trace, host));
  Step(3);
  EXPECT_THAT(trace.lines, ElementsAre("hides@1", "runs on to its next wait@1"));
  EXPECT_FALSE(h);
  // H:disabled comes after H:frame, because the routine that hides the host resumes after the
  // per-frame steps.
  EXPECT_THAT(Take(), ElementsAre("H:create", "H:enabled", "H:first", "H:frame", "H:disabled"));
}

// Writes to the log the recorders use, so that routine lines and lifecycle steps can be compared
// in one order.
Routine Say(Log& log, std::string what) {
  for (;;) {
    co_await NextFrame{};
    log.push_back(what);
  }
}

TEST_F(Routines, ResumeAfterThePerFrameStepsInStartOrder) {
  Recorder& a = *ObjectWith("A").GetComponent<Recorder>();
  Recorder& b = *ObjectWith("B").GetComponent<Recorder>();
  // B's routine is started first although A is the older object, so the result tells start order
  // from object order.
  b.StartRoutine(Say(events, "first started"));
  a.StartRoutine(Say(events, "second started"));
  Take();
  Step(2);
  EXPECT_THAT(Take(), ElementsAre("A:first", "B:first", "A:frame", "B:frame", "first started", "second started",
                                  "A:frame", "B:frame", "first started", "second started"));
}

}  // namespace
}  // namespace engine::test
