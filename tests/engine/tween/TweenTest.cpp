/*
 * Exercises single tweens: how they ease, loop, rotate, pause, end and report errors. A test
 * starts a tween through Tweens, steps the fixture's world by a number of frames and compares the
 * target's transform with the value worked out for that moment. Callbacks made by Note record the
 * frame they ran in, so the notes check order and timing together. The handle a test keeps
 * outlives its tween, and IsActive tells whether the tween is still there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "TweenFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Tweening : public TweenFixture {
 protected:
  // With the default second, a move from 0 to 10 has x at 10 * n / 60 after n frames.
  Tween MoveX(float to, float seconds = 1) {
    return Tweens::Move(object.transform(), {to, 0, 0}, seconds).SetEase(Ease::Linear);
  }
};

TEST_F(Tweening, ReachesItsEndOnTheLastFrameOfItsDuration) {
  Tween t = MoveX(10).OnComplete(Note("complete")).OnKill(Note("kill"));
  Step(30);
  EXPECT_NEAR(X(), 5, 1e-3);
  // Frame 59 is one short of the second, so the tween must still be alive and below 10. Frame 60
  // then lands on 10, completes and kills the tween, in that order.
  Step(29);
  EXPECT_TRUE(t.IsActive());
  EXPECT_LT(X(), 10);
  Step();
  EXPECT_EQ(X(), 10);
  EXPECT_FALSE(t.IsActive());
  EXPECT_THAT(notes, ElementsAre("complete@60", "kill@60"));
}

// From values whose difference does not round back: start + (end - start) * 1 misses end by an ulp.
TEST_F(Tweening, LandsExactlyOnAnEndValueThatRoundsAwayFromItsStart) {
  for (const float start : {-446.1f, 0.1f, 1e-3f, 123.456f})
    for (const float end : {59.833336f, -0.3f, 179.5f, 1e5f / 3}) {
      object.transform().SetPosition({start, 0, 0});
      MoveX(end, 0.5f);
      // The half second takes 30 frames; one more leaves the tween surely ended before the next
      // pair places the object.
      Step(31);
      EXPECT_EQ(X(), end) << "from " << start;
    }
}

TEST_F(Tweening, EasesTheWayItIsTold) {
  Tweens::Move(object.transform(), {10, 0, 0}, 1).SetEase(Ease::InQuad);
  Step(30);
  // InQuad squares the progress: 0.5 * 0.5 * 10 = 2.5.
  EXPECT_NEAR(X(), 2.5, 1e-3);
}

TEST_F(Tweening, EasesAlongAnAuthoredCurve) {
  // Two keys with flat tangents make the curve 3t² - 2t³. At t = 0.25 that is 0.1875 - 0.03125 =
  // 0.15625, a tenth of the x expected below.
  MoveX(10).SetEase(EasingCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}));
  Step(15);
  EXPECT_NEAR(X(), 1.5625, 1e-3);
}

TEST_F(Tweening, StartsFromWhereTheTargetIsWhenItStarts) {
  MoveX(10).SetDelay(0.5f).OnStart(Note("start"));
  // Set after the tween was made but before its delay is over, so this is the start it picks up.
  // Halfway from 4 to 10 is the 7 expected at frame 60.
  object.transform().SetPosition({4, 0, 0});
  Step(30);
  EXPECT_THAT(notes, ElementsAre("start@30"));
  EXPECT_NEAR(X(), 4, 1e-3);
  Step(30);
  EXPECT_NEAR(X(), 7, 1e-3);
}

TEST_F(Tweening, RelativeEndIsAnOffsetFromTheStart) {
  object.transform().SetPosition({3, 1, 0});
  Tweens::Move(object.transform(), {2, 0, 0}, 0.5f).SetRelative();
  Run(0.5);
  // y stays at 1 because its offset is 0; an absolute move to {2, 0, 0} would have brought it down
  // to 0.
  EXPECT_EQ(object.transform().position(), glm::vec3(5, 1, 0));
}

// `complete` is what the test passes to Kill; `x` and `notes` are what must be left afterwards.
struct KillCase {
  const char* name;
  bool complete;
  float x;
  std::vector<std::string> notes;
};

class Killing : public Tweening, public ::testing::WithParamInterface<KillCase> {};

TEST_P(Killing, StopsWhereItIsOrJumpsToTheEnd) {
  Tween t = MoveX(10).OnComplete(Note("complete")).OnKill(Note("kill"));
  Step(30);
  t.Kill(GetParam().complete);
  EXPECT_FALSE(t.IsActive());
  // Another half second in which a tween still running would reach 10, so the 5 of the first case
  // shows that the kill stopped it.
  Step(30);
  EXPECT_NEAR(X(), GetParam().x, 1e-3);
  EXPECT_EQ(notes, GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Killing,
                         ::testing::Values(KillCase{"WithoutCompleting", false, 5, {"kill@30"}},
                                           KillCase{"Completing", true, 10, {"complete@30", "kill@30"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tweening, DiesWithItsTarget) {
  Tween t = MoveX(10).OnComplete(Note("complete")).OnKill(Note("kill"));
  Step(10);
  world.Destroy(object);
  Step();
  EXPECT_FALSE(t.IsActive());
  EXPECT_THAT(notes, ElementsAre("kill@11"));
  // Long enough for the move to have finished, to show that the kill is reported once and
  // completion not at all.
  Step(60);
  EXPECT_THAT(notes, ElementsAre("kill@11"));
}

TEST_F(Tweening, ATweenOfAComponentDiesWithItsObject) {
  struct Gauge : Component {
    float value = 0;
  };
  Gauge& gauge = object.AddComponent<Gauge>();
  Handle<Gauge> g(gauge);
  // The tween reaches the value through the getter and setter alone. The first argument ties its
  // life to the component, and so to the object that owns it.
  Tween t = Tweens::Float(gauge, [g] { return g->value; }, [g](float v) { g->value = v; }, 1, 1).OnKill(Note("kill"));
  Step(5);
  EXPECT_GT(gauge.value, 0);
  world.Destroy(object);
  Step();
  EXPECT_FALSE(t.IsActive());
  EXPECT_THAT(notes, ElementsAre("kill@6"));
}

TEST_F(Tweening, KillingByTargetEndsOnlyThatTargetsTweens) {
  GameObject& other = world.CreateObject("Other");
  Tween a = MoveX(10);
  Tween b = Tweens::Scale(object.transform(), 2, 1).OnKill(Note("scale killed"));
  Tween c = Tweens::Move(other.transform(), {5, 0, 0}, 1);
  Step(6);
  // Returns how many tweens it ended: the move and the scale, but not the one on the other object.
  // Passing true completes them first, which is why the scale is 2 after a tenth of its run.
  EXPECT_EQ(Tweens::Kill(object.transform(), true), 2u);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  EXPECT_EQ(object.transform().localScale(), glm::vec3(2));
  EXPECT_FALSE(Tweens::IsTweening(object));
  EXPECT_TRUE(Tweens::IsTweening(other));
  EXPECT_THAT(notes, ElementsAre("scale killed@6"));
}

TEST_F(Tweening, TheLastMadeWinsOnAPropertyTheyShare) {
  MoveX(10);
  MoveX(-10);
  Step(30);
  // Halfway along the later one's path, which starts where the earlier one put x on the first frame (10/60).
  EXPECT_NEAR(X(), (1 / 6.f - 10) / 2, 1e-3);
  // Both tweens end on frame 60, and the end of the later one is what stays.
  Step(30);
  EXPECT_EQ(X(), -10);
}

TEST_F(Tweening, HandlesAreSafeOnceTheTweenEnded) {
  Tween t = MoveX(1, 0.1f);
  // 0.1 s is six frames, so the handle refers to an ended tween from here on. The setters still
  // chain, and neither they nor Kill and Complete have an effect: the "never" note must not
  // appear.
  Step(10);
  ASSERT_FALSE(t.IsActive());
  t.SetEase(Ease::OutBack).SetLoops(3).OnComplete(Note("never")).Pause();
  t.Kill(true);
  t.Complete();
  EXPECT_FALSE(t.IsPlaying());
  // A handle that was never given a tween takes the same calls quietly.
  Tween empty;
  empty.Kill();
  EXPECT_FALSE(empty.IsActive());
  EXPECT_THAT(notes, IsEmpty());
}

TEST_F(Tweening, PausedTweensHoldStill) {
  Tween t = MoveX(10);
  Step(30);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  // These frames don't count towards the duration, so the move needs 30 more after Play and ends
  // on frame 90 instead of 60.
  Step(30);
  EXPECT_NEAR(X(), 5, 1e-3);
  t.Play();
  Step(30);
  EXPECT_EQ(X(), 10);
}

struct LoopCase {
  const char* name;
  LoopType type;
  std::vector<float> xAtEachHalfSecond;
};

class Looping : public Tweening, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Looping, PlaysEachLoopTheWayItsTypeSays) {
  Tween t = MoveX(10).SetLoops(2, GetParam().type);
  std::vector<float> xs;
  // Four samples half a second apart cover the two one-second loops.
  for (int i = 0; i < 4; ++i) {
    Step(30);
    xs.push_back(std::round(X() * 1000) / 1000);
  }
  EXPECT_EQ(xs, GetParam().xAtEachHalfSecond);
  EXPECT_FALSE(t.IsActive());
}

// The second sample falls on the seam between loops. Restart is already back at 0 there, Yoyo is
// at 10 and about to turn, and Incremental goes on from 10 towards 20. Restart still ends on 10,
// as no loop follows the last one.
INSTANTIATE_TEST_SUITE_P(Cases, Looping,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, {5, 0, 5, 10}},
                                           LoopCase{"Yoyo", LoopType::Yoyo, {5, 10, 5, 0}},
                                           LoopCase{"Incremental", LoopType::Incremental, {5, 10, 15, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tweening, EndlessLoopsGoOnUntilCompleted) {
  Tween t = MoveX(10).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("complete"));
  // Ten whole loops and half of another, so x is 5 on the way up, at frame 630.
  Run(10.5);
  EXPECT_TRUE(t.IsActive());
  EXPECT_NEAR(X(), 5, 1e-2);
  // Completes at the end of the loop it is in, the eleventh, which runs forwards.
  t.Complete();
  EXPECT_EQ(X(), 10);
  EXPECT_THAT(notes, ElementsAre("complete@630"));
}

struct ClockCase {
  const char* name;
  bool realTime;
  float xAfterAHalfSecond;
};

class Clocks : public Tweening, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(Clocks, AStoppedGameClockFreezesOnlyGameTimeTweens) {
  // True puts the tween on real time, which the scale of 0 set below doesn't touch; half a second
  // then still brings x to 5.
  MoveX(10).SetUpdate(GetParam().realTime);
  world.time.scale = 0;
  Step(30);
  EXPECT_NEAR(X(), GetParam().xAfterAHalfSecond, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, Clocks,
                         ::testing::Values(ClockCase{"GameTime", false, 0}, ClockCase{"RealTime", true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tweening, ASlowerGameClockSlowsGameTimeTweens) {
  MoveX(10);
  world.time.scale = 0.5f;
  // Half a second of frames at half speed is a quarter second of tween time.
  Step(30);
  EXPECT_NEAR(X(), 2.5, 1e-3);
}

// For a turn about z alone, the quaternion holds the sine of half the angle in z and the cosine in
// w, so atan2 gives the half angle. 270 degrees gives 135, doubled back to 270. With a tilt about
// x or y the result would not be the angle.
float ZAngleOf(const GameObject& object) {
  const glm::quat q = object.transform().rotation();
  return glm::degrees(2 * std::atan2(q.z, q.w));
}

struct RotateCase {
  const char* name;
  float startZ;
  float z;
  RotateMode mode;
  bool relative;
  std::vector<float> zAtEachQuarter;  // in (-360, 360]: the angle of the half-angle quaternion
};

class Rotating : public Tweening, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(Rotating, TurnsTheWayItsModeSays) {
  const RotateCase& c = GetParam();
  object.transform().SetEulerAngles({0, 0, c.startZ});
  Tweens::Rotate(object.transform(), {0, 0, c.z}, 1, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
  std::vector<float> zs;
  for (int i = 0; i < 4; ++i) {
    Step(15);
    zs.push_back(std::round(ZAngleOf(object) * 10) / 10);
  }
  for (size_t i = 0; i < zs.size(); ++i) {
    // q and -q are the same rotation; compare angles modulo 360.
    const float diff = std::fmod(std::abs(zs[i] - c.zAtEachQuarter[i]), 360.f);
    // fmod leaves a difference from 0 up to 360, where values near either end mean nearly the same
    // angle: -90 against 270 differs by 360 and comes out as 0.
    EXPECT_TRUE(diff < 0.2f || diff > 359.8f) << "quarter " << i + 1 << ": " << zs[i];
  }
}

// Samples are the start plus a quarter of the turn at a time. Fast with a relative 360 from 90
// makes the whole turn: 180, 270, 360 and 450, listed as 180, 270, 0 and 90. LocalAxisAdd takes z
// as the amount to turn, so -180 from 90 ends at -90.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rotating,
    ::testing::Values(
        // 0 -> 270 the short way is 90 degrees backwards.
        RotateCase{"FastTakesTheShortWay", 0, 270, RotateMode::Fast, false, {-22.5f, -45, -67.5f, -90}},
        RotateCase{"Beyond360SpinsTwice", 0, 720, RotateMode::FastBeyond360, false, {180, 0, 180, 0}},
        RotateCase{"Beyond360RunsTheAngles", 0, 270, RotateMode::FastBeyond360, false, {67.5f, 135, 202.5f, 270}},
        RotateCase{"RelativeAddsToTheStart", 90, 360, RotateMode::Fast, true, {180, 270, 0, 90}},
        RotateCase{"LocalAxisAdd", 90, -180, RotateMode::LocalAxisAdd, false, {45, 0, -45, -90}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tweening, LocalRotateTurnsWithinTheParent) {
  GameObject& parent = world.CreateObject("Parent");
  parent.transform().SetEulerAngles({0, 0, 90});
  object.SetParent(&parent, false);
  Tweens::LocalRotate(object.transform(), {0, 0, 90}, 0.5f);
  Run(0.5);
  // ZAngleOf reads the world rotation: the parent's 90 plus the 90 turned within it.
  EXPECT_NEAR(ZAngleOf(object), 180, 0.1);
}

TEST_F(Tweening, PunchesAndShakesEndWhereTheyBegan) {
  object.transform().SetLocalScale(glm::vec3(1));
  Tweens::PunchScale(object.transform(), glm::vec3(0.3f), 0.5f);
  Tweens::ShakePosition(object.transform(), {10, 10, 0}, 0.5f);
  float widest = 1;
  float farthest = 0;
  // Looks at every frame, because the peak may fall on any of them and the values are back at rest
  // by the last.
  for (int i = 0; i < 30; ++i) {
    Step();
    widest = std::max(widest, object.transform().localScale().x);
    farthest = std::max(farthest, glm::length(object.transform().localPosition()));
  }
  EXPECT_GT(widest, 1.1f);
  EXPECT_LE(widest, 1.3f);
  EXPECT_GT(farthest, 1);
  // Up to 10 on x and on y at once, so the farthest point is the diagonal, about 14.14.
  EXPECT_LE(farthest, 10 * std::sqrt(2.f) + 1e-3);
  EXPECT_EQ(object.transform().localScale(), glm::vec3(1));
  EXPECT_EQ(object.transform().localPosition(), glm::vec3(0));
}

// Takes both arguments by value: the routine is suspended past the end of the call, and a
// reference to a temporary would dangle by the time it resumes.
Routine AwaitThenNote(Tween tween, std::function<void()> note) {
  co_await tween;
  note();
}

class Host : public Component {};

TEST_F(Tweening, ARoutineAwaitsItsEnd) {
  Host& host = object.AddComponent<Host>();
  Tween completing = MoveX(10, 0.5f);
  Tween killed = Tweens::Scale(object.transform(), 2, 5);
  host.StartRoutine(AwaitThenNote(completing, Note("completed")));
  // The same wait spelled with Await. The lambda captures nothing and gets its data as parameters,
  // since the closure is a temporary that is gone when the routine resumes, while parameters live
  // in the coroutine's own frame.
  host.StartRoutine([](Tween t, std::function<void()> note) -> Routine {
    co_await t.Await();
    note();
  }(killed, Note("killed")));
  Step(20);
  killed.Kill();
  Step(20);
  // Routines resume before tweens update, so each goes on the frame after its tween ended.
  EXPECT_THAT(notes, ElementsAre("killed@21", "completed@31"));
}

TEST_F(Tweening, AThrowingCallbackIsLoggedAndTheOthersGoOn) {
  // An exception from a callback leaves the tween running: it still completes on frame 30, and the
  // tween made after it completes in the same frame.
  Tween thrower = MoveX(10, 0.5f).OnUpdate([] { throw std::runtime_error("bad update"); }).OnComplete(Note("thrower"));
  GameObject& other = world.CreateObject("Other");
  Tweens::Move(other.transform(), {1, 0, 0}, 0.5f).OnComplete(Note("other"));
  Run(0.5);
  EXPECT_THAT(notes, ElementsAre("thrower@30", "other@30"));
  EXPECT_EQ(other.transform().position().x, 1);
  EXPECT_TRUE(captured.Contains("bad update"));
  EXPECT_TRUE(captured.Contains("on-update callback of tween"));
}

TEST_F(Tweening, ATweenWhoseSetterThrowsIsKilled) {
  Tween broken = Tweens::Float(object, [] { return 0.f; }, [](float) { throw std::runtime_error("no such slider"); },
                               1, 1)
                     .OnKill(Note("killed"));
  Tween fine = MoveX(10);
  // The first step calls the setter, which throws and gets the tween killed at frame 1. The second
  // shows that it isn't called again, hence a single log entry.
  Step(2);
  EXPECT_FALSE(broken.IsActive());
  EXPECT_TRUE(fine.IsActive());
  EXPECT_THAT(notes, ElementsAre("killed@1"));
  EXPECT_EQ(captured.Count("no such slider"), 1u);
}

TEST_F(Tweening, AWorldWithoutATweenSystemSaysSo) {
  // A second world, without the system the fixture adds to its own. Making a tween there gives
  // back an inactive handle and a log message.
  World bare;
  GameObject& o = bare.CreateObject("Loner");
  Tween t = Tweens::Move(o.transform(), {1, 0, 0}, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(captured.Contains("no TweenSystem"));
}

}  // namespace
}  // namespace engine::test
