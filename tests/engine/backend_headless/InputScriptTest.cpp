/*
 * Checks the text format that replays pointer, key and text input at given times. Parsing turns
 * each line into an event with its time, kind and line number, or throws a LoadError naming the
 * file, the line and the reason. The delivery tests then step a world and its script together, and
 * look at the world's input after every frame. Positions are written for a reference screen and
 * scaled to the world's own when delivered.
 */
#include "engine/backend/headless/InputScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "engine/core/LoadError.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// The size that script coordinates refer to. Positions from 0 to 1080 and 0 to 1920 are accepted,
// both ends included, as the move to (1080, 1920) further down shows.
constexpr glm::vec2 kReference{1080, 1920};
constexpr double kFrame = 1.0 / 60.0;

// Steps the way the app does: due events go in just before the frame whose real time reaches them.
void StepWith(World& world, InputScript& script) {
  // Looks one frame ahead, because real time advances only inside Step. Passing the current time
  // would deliver each event a frame late.
  script.DeliverDue(world, world.time.realTime + kFrame);
  world.Step(kFrame);
}

TEST(InputScript, ReadsEveryKindSkippingCommentsAndBlankLines) {
  InputScript script = InputScript::Parse(
      "# a tap, a drag and a key\n"
      "\n"
      "0.50 press 540 1500\r\n"
      "  0.60   move 560 1400   # trailing comment\n"
      "0.70 release 560 1400\n"
      "1.00 key ESC\n"
      "1.20 keydown space\n"
      "1.80 keyup SPACE\n",
      "tap.txt", kReference);
  ASSERT_EQ(script.events().size(), 6u);
  const auto& e = script.events();
  EXPECT_EQ(e[0].kind, InputScript::Kind::Press);
  EXPECT_EQ(e[0].position, glm::vec2(540, 1500));
  // Comments and blank lines are skipped but still counted, so the number matches what an editor
  // shows.
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[1].kind, InputScript::Kind::Move);
  EXPECT_DOUBLE_EQ(e[1].at, 0.6);
  EXPECT_EQ(e[2].kind, InputScript::Kind::Release);
  EXPECT_EQ(e[3].kind, InputScript::Kind::KeyTap);
  // Key names have short forms such as ESC, and case does not matter: space and SPACE below both
  // name the same key.
  EXPECT_EQ(e[3].key, Key::Escape);
  EXPECT_EQ(e[4].kind, InputScript::Kind::KeyDown);
  EXPECT_EQ(e[4].key, Key::Space);
  EXPECT_EQ(e[5].kind, InputScript::Kind::KeyUp);
}

// A script that must be refused, with the two pieces of the message that let its writer find and
// understand the mistake.
struct MalformedCase {
  const char* text;
  const char* where;  // the line named
  const char* reason;
};

class InputScriptMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(InputScriptMalformed, NamesFileLineAndReason) {
  const MalformedCase& c = GetParam();
  try {
    InputScript::Parse(c.text, "script.txt", kReference);
    // Reached only if parsing accepted the text. It records a failure and returns, and the text is
    // printed to tell the cases apart.
    FAIL() << "accepted: " << c.text;
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr(std::string("script.txt: ") + c.where), HasSubstr(c.reason)));
  }
}

// Some cases sit just past a limit: x 1081 on a screen 1080 wide, y -1, and F13. "nan" is here
// because common number parsers accept it, and it would then slip through comparisons of order.
// Two cases place the mistake on a later line to check that comments and blank lines are counted.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptMalformed,
    ::testing::Values(MalformedCase{"0.5 presss 1 2", "line 1", "unknown event 'presss'"},
                      MalformedCase{"soon press 1 2", "line 1", "'soon' is not a time"},
                      MalformedCase{"nan press 1 2", "line 1", "'nan' is not a time"},
                      MalformedCase{"-1 press 1 2", "line 1", "negative"},
                      MalformedCase{"# fine\n0.5", "line 2", "missing the event"},
                      MalformedCase{"0.5 press 10", "line 1", "needs x and y"},
                      MalformedCase{"0.5 move 10 up", "line 1", "y 'up' is not a number"},
                      MalformedCase{"0.5 press 1081 10", "line 1", "outside the reference screen"},
                      MalformedCase{"0.5 release 10 -1", "line 1", "outside the reference screen"},
                      MalformedCase{"0.5 press 1 2 3", "line 1", "unexpected '3'"},
                      MalformedCase{"0.5 key", "line 1", "needs a key name"},
                      MalformedCase{"0.5 key WINDOWS", "line 1", "unknown key 'WINDOWS'"},
                      // 2^32 + 5 once wrapped round an int to F5.
                      MalformedCase{"0.5 key F4294967301", "line 1", "unknown key 'F4294967301'"},
                      MalformedCase{"0.5 keydown F99999999999", "line 1", "unknown key 'F99999999999'"},
                      MalformedCase{"0.5 key F13", "line 1", "unknown key 'F13'"},
                      MalformedCase{"1.0 press 1 2\n\n0.5 move 1 2", "line 3", "earlier than the line before"}));

TEST(InputScript, AFileThatCannotBeReadIsNamed) {
  ::test::TempFolder temp;
  // The second path is the temporary folder itself: it exists, so a test for existence alone would
  // not catch it.
  for (const auto& file : {temp.path() / "missing.txt", temp.path()}) {
    try {
      InputScript::Load(file, kReference);
      FAIL() << "loaded " << file;
    } catch (const LoadError& e) {
      EXPECT_THAT(e.what(), AllOf(HasSubstr(file.string()), HasSubstr("cannot read the input script")));
    }
  }
}

TEST(InputScript, AnEventArrivesOnTheFirstFrameThatReachesItsStampScaledToTheScreen) {
  World world;
  world.screen = {540, 960};
  InputScript script = InputScript::Parse("0.5 press 540 1500\n0.5 move 1080 1920\n", "s", kReference);
  // Frames 1 to 29 reach at most 29/60 = 0.483 s, short of the stamp at 0.5.
  for (int frame = 1; frame < 30; ++frame) {
    StepWith(world, script);
    ASSERT_TRUE(world.input.pointerEvents().empty()) << "early, at frame " << frame;
  }
  StepWith(world, script);  // real time 0.5
  // Both events carry the same stamp, so they arrive on one frame, in the order written.
  ASSERT_EQ(world.input.pointerEvents().size(), 2u);
  EXPECT_EQ(world.input.pointerEvents()[0].action, PointerAction::Press);
  // The screen is half the reference in each direction: (540, 1500) becomes (270, 750).
  EXPECT_EQ(world.input.pointerEvents()[0].position, glm::vec2(270, 750));
  EXPECT_EQ(world.input.pointerEvents()[1].position, glm::vec2(540, 960));
  EXPECT_TRUE(world.input.pointerHeld());
  EXPECT_TRUE(script.finished());
  StepWith(world, script);
  // Events last for one frame, and a finished script can go on being asked without repeating them.
  EXPECT_TRUE(world.input.pointerEvents().empty());
}

TEST(InputScript, KeyTapsAndHolds) {
  World world;
  // Frames end at about 0.017, 0.033, 0.05 and 0.067 s, so the key goes down on the second frame
  // and up on the fourth, leaving the third to show a plain hold.
  InputScript script = InputScript::Parse("0 key ESC\n0.02 keydown A\n0.06 keyup A\n", "s", kReference);
  StepWith(world, script);
  EXPECT_TRUE(world.input.KeyPressed(Key::Escape));
  // A tap goes down and up within one frame: it counts as pressed but is never seen as held.
  EXPECT_FALSE(world.input.KeyHeld(Key::Escape));
  StepWith(world, script);  // 0.033
  EXPECT_TRUE(world.input.KeyPressed(Key::A));
  StepWith(world, script);  // 0.05
  EXPECT_TRUE(world.input.KeyHeld(Key::A));
  EXPECT_FALSE(world.input.KeyPressed(Key::A));
  StepWith(world, script);  // 0.067
  EXPECT_TRUE(world.input.KeyReleased(Key::A));
  EXPECT_FALSE(world.input.KeyHeld(Key::A));
}

// A second set of cases for the same test body. Its prefix must differ from the first set's,
// because the full test names are built from it.
INSTANTIATE_TEST_SUITE_P(TextLines, InputScriptMalformed,
                         ::testing::Values(MalformedCase{"0.5 text", "line 1", "needs the text"},
                                           MalformedCase{"0.5 text \xff\xfe", "line 1", "not valid UTF-8"},
                                           MalformedCase{"0.5 text \xed\xa0\x80", "line 1", "not valid UTF-8"},
                                           MalformedCase{"0.5 text ab\xe2\x82", "line 1", "not valid UTF-8"}));

TEST(InputScript, TextIsTheRestOfTheLineTypedOnItsFrame) {
  World world;
  InputScript script = InputScript::Parse(
      "0 text test_wave\n"
      "0.02 text  two words # kept\r\n"
      "0.02\ttext\t스테이지\n",
      "s", kReference);
  ASSERT_EQ(script.events().size(), 3u);
  EXPECT_EQ(script.events()[0].kind, InputScript::Kind::Text);
  EXPECT_EQ(script.events()[0].text, "test_wave");
  // One separator is dropped; the rest, comment mark and inner spaces included, is the text.
  EXPECT_EQ(script.events()[1].text, " two words # kept");
  EXPECT_EQ(script.events()[2].text, "스테이지");
  StepWith(world, script);
  EXPECT_EQ(world.input.text(), "test_wave");
  StepWith(world, script);
  // Both stamps of 0.02 fall due on the second frame, which ends at 0.033 s, so their texts are
  // joined with nothing in between.
  EXPECT_EQ(world.input.text(), " two words # kept스테이지") << "texts due on one frame arrive in order";
  StepWith(world, script);
  // Typed text lasts one frame, like the other events; otherwise a text field would receive it
  // again.
  EXPECT_EQ(world.input.text(), "");
}

}  // namespace
}  // namespace engine
