/*
 * Plays timelines of tweens, intervals and callbacks in a world stepped at 60 frames a second,
 * then checks the object's position and scale and the frame-stamped notes the callbacks leave.
 * Linear easing turns an expected value into plain proportion: 15 frames into a half-second move
 * is half the way. A timeline has to be built before the first step, because a started sequence
 * refuses additions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class Sequences : public TweenFixture {
 protected:
  // The end is absolute, with y and z at 0. The start is read when the tween begins to play, so a
  // MoveX(20) appended after a MoveX(10) runs from 10.
  Tween MoveX(float to, float seconds) {
    return Tweens::Move(object.transform(), {to, 0, 0}, seconds).SetEase(Ease::Linear);
  }
  Tween ScaleTo(float to, float seconds) {
    return Tweens::Scale(object.transform(), to, seconds).SetEase(Ease::Linear);
  }
  float ScaleX() const { return object.transform().localScale().x; }
};

TEST_F(Sequences, PlayTweensIntervalsAndCallbacksInTurn) {
  Sequence s = Tweens::NewSequence(world)
                   .Append(MoveX(10, 0.5f))
                   .AppendInterval(0.25f)
                   .AppendCallback(Note("callback"))
                   .Append(MoveX(20, 0.5f))
                   .OnComplete(Note("complete"));
  // 0.5 + 0.25 + 0.5; the callback takes no time of its own.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  Step(15);
  EXPECT_NEAR(X(), 5, 1e-3);
  Step(30);  // 0.75 s: the first move is done, the interval just ended
  EXPECT_NEAR(X(), 10, 1e-3);
  EXPECT_THAT(notes, ElementsAre("callback@45"));
  Step(15);
  EXPECT_NEAR(X(), 15, 1e-3);
  Step(15);
  EXPECT_EQ(X(), 20);
  EXPECT_FALSE(s.IsActive());
  EXPECT_THAT(notes, ElementsAre("callback@45", "complete@75"));
}

TEST_F(Sequences, JoinAndInsertPlayAlongside) {
  Tweens::NewSequence(object)
      .Append(MoveX(10, 1))
      .Join(ScaleTo(3, 0.5f))
      .Insert(0.5f, Tweens::MoveY(object.transform(), 4, 0.5f).SetEase(Ease::Linear));
  // At 0.5 s the joined scale, which began with the move, has run its whole length, and the
  // inserted tween is just starting, so y is still 0.
  Step(30);
  EXPECT_NEAR(X(), 5, 1e-3);
  EXPECT_EQ(ScaleX(), 3);
  EXPECT_NEAR(object.transform().position().y, 0, 1e-3);
  Step(15);
  EXPECT_NEAR(object.transform().position().y, 2, 1e-3);
}

TEST_F(Sequences, PrependIntervalDelaysEverythingPlaced) {
  bool called = false;
  Sequence s = Tweens::NewSequence(object).Append(MoveX(10, 0.5f)).AppendCallback([&] { called = true; });
  // Shifts what is already placed: the move now runs from 0.5 s to 1 s and the callback sits at 1
  // s, frame 60.
  s.PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  Step(30);
  EXPECT_NEAR(X(), 0, 1e-3);
  Step(15);
  EXPECT_NEAR(X(), 5, 1e-3);
  EXPECT_FALSE(called);
  Step(15);
  EXPECT_TRUE(called);
}

TEST_F(Sequences, ALaterTweenDoesNotWriteOverAnEarlierOneStillPlaying) {
  Tweens::NewSequence(object).Append(MoveX(10, 0.5f)).Append(MoveX(0, 0.5f));
  Step(15);
  EXPECT_NEAR(X(), 5, 1e-3);
  // Frame 45 is 0.25 s into the second move, halfway from 10 to 0.
  Step(30);
  EXPECT_NEAR(X(), 5, 1e-3);  // on the way back
}

struct SequenceLoopCase {
  const char* name;
  LoopType type;
  // Eight samples, since two loops of a one-second timeline last two seconds.
  std::vector<float> xAtEachQuarterSecond;
  int callbacks;
};

class SequenceLoops : public Sequences, public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoops, ReplayTheTimeline) {
  int calls = 0;
  Tweens::NewSequence(object)
      .Append(MoveX(10, 0.5f))
      .AppendCallback([&] { ++calls; })
      .Append(MoveX(20, 0.5f))
      .SetLoops(2, GetParam().type);
  std::vector<float> xs;
  for (int i = 0; i < 8; ++i) {
    Step(15);
    // Rounded to thousandths so the samples can be compared exactly with the literals in the
    // table.
    xs.push_back(std::round(X() * 1000) / 1000);
  }
  EXPECT_EQ(xs, GetParam().xAtEachQuarterSecond);
  // The callback at 0.5 s is passed once a loop, also when the yoyo's second loop crosses it
  // backwards.
  EXPECT_EQ(calls, GetParam().callbacks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceLoops,
    // A loop's end is the next loop's start: a restarting timeline is back at its start values there.
    ::testing::Values(SequenceLoopCase{"Restart", LoopType::Restart, {5, 10, 15, 0, 5, 10, 15, 20}, 2},
                      // Played backwards, each tween runs back to the value it started from.
                      SequenceLoopCase{"Yoyo", LoopType::Yoyo, {5, 10, 15, 20, 15, 10, 5, 0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sequences, EndlessSequencesKeepPlaying) {
  int calls = 0;
  Sequence s = Tweens::NewSequence(object).Append(ScaleTo(2, 0.25f)).Append(ScaleTo(1, 0.25f)).AppendCallback([&] {
    ++calls;
  });
  s.SetLoops(-1);
  // A loop lasts 0.5 s, so ten seconds hold 20 of them, with the callback at the end of each.
  Run(10);
  EXPECT_TRUE(s.IsActive());
  EXPECT_EQ(calls, 20);
  EXPECT_NEAR(ScaleX(), 1, 1e-3);
}

TEST_F(Sequences, KillingASequenceKillsWhatItHolds) {
  Tween move = MoveX(10, 1).OnKill(Note("move killed"));
  Tween scale = ScaleTo(2, 1).OnKill(Note("scale killed"));
  Sequence s = Tweens::NewSequence(world).Append(move).Append(scale).OnKill(Note("sequence killed"));
  Step(30);
  s.Kill();
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());
  // The held tweens are told first, in the order they were appended, and the sequence last. The
  // scale gets its on-kill although its turn had not come by frame 30.
  EXPECT_THAT(notes, ElementsAre("move killed@30", "scale killed@30", "sequence killed@30"));
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Sequences, CompletingASequencePlaysItToTheEnd) {
  Sequence s = Tweens::NewSequence(world)
                   .Append(MoveX(10, 1))
                   .AppendCallback(Note("callback"))
                   .Append(ScaleTo(2, 1))
                   .OnComplete(Note("complete"));
  Step(30);
  // Everything left takes effect within this call, so the callback due at 1 s is stamped with
  // frame 30.
  s.Complete();
  EXPECT_EQ(X(), 10);
  EXPECT_EQ(ScaleX(), 2);
  EXPECT_THAT(notes, ElementsAre("callback@30", "complete@30"));
}

TEST_F(Sequences, ASequenceIsBoundToItsFirstTweensTarget) {
  // Made from the world alone, so the sequence can get the object only from the tween appended to
  // it.
  Sequence s = Tweens::NewSequence(world).Append(MoveX(10, 1)).OnKill(Note("killed"));
  EXPECT_TRUE(Tweens::IsTweening(object));
  Step(5);
  world.Destroy(object);
  Step();
  EXPECT_FALSE(s.IsActive());
  // The destroyed target is noticed in the step that follows, the sixth.
  EXPECT_THAT(notes, ElementsAre("killed@6"));
}

TEST_F(Sequences, RefuseChangesOnceStarted) {
  Sequence s = Tweens::NewSequence(object).Append(MoveX(10, 1));
  Step();
  Tween late = ScaleTo(2, 1);
  s.Append(late);
  EXPECT_TRUE(captured.Contains("has already started"));
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  // The refused tween plays on its own.
  Run(1);
  EXPECT_EQ(ScaleX(), 2);
}

TEST_F(Sequences, NestInsideOneAnother) {
  Sequence inner = Tweens::NewSequence(object).Append(MoveX(10, 0.5f)).Append(MoveX(0, 0.5f));
  Sequence outer = Tweens::NewSequence(object).Append(inner).Append(ScaleTo(2, 0.5f));
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  Step(15);
  EXPECT_NEAR(X(), 5, 1e-3);
  // Frame 75 is 1.25 s: the inner sequence ended at 1 s with x back at 0, and the scale is halfway
  // from 1 to 2.
  Step(60);
  EXPECT_EQ(X(), 0);
  EXPECT_NEAR(ScaleX(), 1.5f, 1e-3);
}

}  // namespace
}  // namespace engine::test
