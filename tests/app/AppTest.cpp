// The executable run as CI and the end-to-end tests run it: flags in, exit status and log lines out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "GameProcess.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Splits output into lines and drops the empty ones, so "a\n\nb\n" gives two lines and blank
// output gives none.
std::vector<std::string> Lines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// A headless run with its own save folder, so no test writes into the user's.
class App : public ::testing::Test {
 protected:
  // The fixed flags come first and the test's own follow, so a test can repeat a flag already
  // given here, as the empty --save-dir case does.
  std::vector<std::string> Headless(std::vector<std::string> extra) const {
    std::vector<std::string> args{"--headless", "--save-dir", (temp_.path() / "save").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  // A copy of the data folder a test may break.
  fs::path CopyOfData() const {
    // Call this once per test: without an overwrite option, fs::copy throws when a file is already
    // there.
    fs::path copy = temp_.path() / "data";
    fs::copy(MD_DATA_DIR, copy, fs::copy_options::recursive);
    return copy;
  }
  // The one line a failed start prints.
  static std::string OnlyLine(const GameProcess::Result& result) {
    // The count is checked with EXPECT, which lets the test go on, so the empty case needs its own
    // return: front() on an empty vector is undefined.
    std::vector<std::string> lines = Lines(result.output);
    EXPECT_EQ(lines.size(), 1u) << result.output;
    return lines.empty() ? "" : lines.front();
  }

  // GoogleTest builds a new fixture object for each test, so folders are not shared between tests.
  TempFolder temp_{"md-app"};
};

TEST_F(App, RunsHeadlessForTheFramesAskedAndEndsCleanly) {
  auto result = GameProcess::Run(Headless({"--data-dir", MD_DATA_DIR, "--frames", "30", "--seed", "7"}));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // 30 frames at 60 a second make the 0.50 s expected here.
  EXPECT_THAT(result.output, HasSubstr("Quit after 30 frames (0.50 s)"));
  EXPECT_THAT(result.output, Not(HasSubstr("[E]")));
}

TEST_F(App, AnUnknownFlagIsNamedOnOneLine) {
  auto result = GameProcess::Run({"--headless", "--fly-mode"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(OnlyLine(result), HasSubstr("--fly-mode"));
}

TEST_F(App, ABadFlagValueIsNamedOnOneLine) {
  // The first element spells out its type because the loop cannot deduce one from bare nested
  // braces. The last case gives --save-dir a second time, after the good one from Headless, and
  // the empty value must still be refused.
  for (std::vector<std::string> args : {std::vector<std::string>{"--frames", "-1"}, {"--frames", "many"},
                                        {"--seed", "-3"}, {"--save-dir", ""}}) {
    auto result = GameProcess::Run(Headless(args));
    EXPECT_EQ(result.exitCode, 2) << args[0] << " " << args[1];
    EXPECT_THAT(OnlyLine(result), HasSubstr(args[0]));
  }
}

TEST_F(App, AMissingDataFolderIsNamed) {
  fs::path missing = temp_.path() / "no-data-here";
  auto result = GameProcess::Run(Headless({"--data-dir", missing.string(), "--frames", "1"}));
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(OnlyLine(result), AllOf(HasSubstr(missing.string()), HasSubstr("does not exist")));
}

// One broken app.json: `name` becomes part of the test's name, so it must be unique and hold only
// letters and digits; `text` is the whole file; `reason` is a fragment of the expected line.
struct BadAppJson {
  const char* name;
  const char* text;
  const char* reason;
};

// App is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class AppJson : public App, public ::testing::WithParamInterface<BadAppJson> {};

TEST_P(AppJson, IsRefusedNamingFileKeyAndReason) {
  fs::path data = CopyOfData();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the game starts and reads it.
  std::ofstream(data / "app.json") << GetParam().text;
  auto result = GameProcess::Run(Headless({"--data-dir", data.string(), "--frames", "1"}));
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(OnlyLine(result), AllOf(HasSubstr((data / "app.json").string()), HasSubstr(GetParam().reason)));
}

// The arguments are pieces of JSON source joined as adjacent string literals. A string value
// therefore carries its own escaped quotes, and `extra` must begin with its own comma or be empty.
#define MD_APP_JSON(title, window, reference, rate, extra)                                                 \
  "{\"windowTitle\": " title ", \"windowSize\": " window ", \"referenceResolution\": " reference      \
  ", \"targetFrameRate\": " rate extra "}"
// MD_SIZE("540", "960") gives {"width": 540, "height": 960}; since the values are raw text, a row
// can also pass a quoted word to get the wrong kind.
#define MD_SIZE(w, h) "{\"width\": " w ", \"height\": " h "}"

// The rows built with MD_APP_JSON keep everything valid except one value or key, so the expected
// reason has a single cause. MissingKey leaves out both referenceResolution and targetFrameRate
// and expects the first to be reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppJson,
    ::testing::Values(
        BadAppJson{"Malformed", "{\n  \"windowTitle\": \"x\",,\n}", "line 2"},
        BadAppJson{"NotAnObject", "[1, 2]", "expected an object"},
        BadAppJson{"MissingKey", "{\"windowTitle\": \"x\", \"windowSize\": {\"width\": 540, \"height\": 960}}",
                   "key 'referenceResolution': missing"},
        BadAppJson{"WrongKind",
                   MD_APP_JSON("\"x\"", MD_SIZE("\"wide\"", "960"), MD_SIZE("1080", "1920"), "60", ""),
                   "windowSize: key 'width': expected"},
        BadAppJson{"OutOfRange", MD_APP_JSON("\"x\"", MD_SIZE("540", "960"), MD_SIZE("1080", "1920"), "0", ""),
                   "key 'targetFrameRate': 0 is out of range"},
        BadAppJson{"NegativeSize",
                   MD_APP_JSON("\"x\"", MD_SIZE("540", "960"), MD_SIZE("1080", "-5"), "60", ""),
                   "referenceResolution: key 'height': -5 is out of range"},
        BadAppJson{"EmptyTitle", MD_APP_JSON("\"\"", MD_SIZE("540", "960"), MD_SIZE("1080", "1920"), "60", ""),
                   "key 'windowTitle': must not be empty"},
        BadAppJson{"UnknownKey",
                   MD_APP_JSON("\"x\"", MD_SIZE("540", "960"), MD_SIZE("1080", "1920"), "60",
                               ", \"fullscren\": true"),
                   "key 'fullscren': unknown key"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(App, WritesTheSceneAsJsonAtExit) {
  fs::path dump = temp_.path() / "scene.json";
  auto result = GameProcess::Run(Headless({"--data-dir", MD_DATA_DIR, "--frames", "3", "--dump-scene", dump.string()}));
  // ASSERT stops the test here, as a failed run leaves no dump worth reading.
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::ifstream in(dump);
  ASSERT_TRUE(in) << "no dump written";
  // The false argument turns parse exceptions off: bad JSON comes back as a discarded value, which
  // the next line reports as an ordinary failure.
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded());
  EXPECT_TRUE(parsed.is_array());
}

TEST_F(App, AnOutputFileInAMissingFolderIsRefusedBeforeTheRun) {
  fs::path dump = temp_.path() / "nowhere" / "scene.json";
  auto result = GameProcess::Run(Headless({"--data-dir", MD_DATA_DIR, "--frames", "3", "--dump-scene", dump.string()}));
  EXPECT_EQ(result.exitCode, 2);
  // OnlyLine also shows that the refusal came early: a run that had started would have logged more
  // than this one line.
  EXPECT_THAT(OnlyLine(result), AllOf(HasSubstr("--dump-scene"), HasSubstr("does not exist")));
}

TEST_F(App, AMalformedInputScriptIsNamedWithItsLine) {
  fs::path script = temp_.Write("tap.txt", "# a tap\n0.50 press 540 1500\n0.60 relaese 540 1500\n");
  auto result = GameProcess::Run(Headless({"--data-dir", MD_DATA_DIR, "--frames", "60", "--input-script",
                                           script.string()}));
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(OnlyLine(result), AllOf(HasSubstr(script.string() + ": line 3"), HasSubstr("'relaese'")));
}

TEST_F(App, AnUnreadableInputScriptIsNamed) {
  fs::path script = temp_.path() / "absent.txt";
  auto result = GameProcess::Run(Headless({"--data-dir", MD_DATA_DIR, "--frames", "1", "--input-script",
                                           script.string()}));
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(OnlyLine(result), AllOf(HasSubstr(script.string()), HasSubstr("cannot read")));
}

TEST_F(App, AWellFormedInputScriptRuns) {
  // The last action is at 0.40 s and 30 frames last 0.50 s, so the run is long enough to reach
  // every line.
  fs::path script = temp_.Write("tap.txt", "0.10 press 540 1500\n0.20 move 600 1400\n0.30 release 600 1400\n"
                                           "0.40 key ESC\n");
  auto result = GameProcess::Run(Headless({"--data-dir", MD_DATA_DIR, "--frames", "30", "--input-script",
                                           script.string()}));
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_F(App, AnUnknownSceneIsNamed) {
  auto result = GameProcess::Run(Headless({"--data-dir", MD_DATA_DIR, "--frames", "1", "--scene", "Moon"}));
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(OnlyLine(result), AllOf(HasSubstr("--scene"), HasSubstr("'Moon'")));
}

TEST_F(App, AScreenshotThatCannotBeTakenIsAWarningOnly) {
  fs::path shot = temp_.path() / "last.png";
  auto result = GameProcess::Run(Headless({"--data-dir", MD_DATA_DIR, "--frames", "2", "--screenshot", shot.string()}));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // Whether a headless run can draw depends on the machine, so both outcomes pass with exit status
  // 0; without a picture, a warning must name the file.
  if (!fs::exists(shot)) {
    EXPECT_THAT(result.output, AllOf(HasSubstr("[W]"), HasSubstr(shot.string())));
  }
}

TEST_F(App, ASignalEndsAnEndlessHeadlessRunThroughTheNormalExit) {
  fs::path dump = temp_.path() / "scene.json";
  // Without --frames the run has no end of its own, so only the signal can finish it.
  GameProcess game(Headless({"--data-dir", MD_DATA_DIR, "--dump-scene", dump.string()}));
  // Wait for the start before signalling: a SIGTERM that arrives before the game handles it would
  // kill the process by default and give a non-zero status.
  ASSERT_TRUE(game.ReadUntil("Started scene", 30));
  game.Signal(SIGTERM);
  auto result = game.Wait(30);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("Quit after"));
  // The dump is written at exit, so finding it shows that the signal led through the usual
  // shutdown.
  EXPECT_TRUE(fs::exists(dump));
}

}  // namespace
}  // namespace test
