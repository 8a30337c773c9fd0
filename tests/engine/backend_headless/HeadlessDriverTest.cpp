/*
 * Checks the driver that other tests use to play the engine without a window: it steps whole
 * frames, feeds in pointer input, loads scenes and reads objects by path. Small components defined
 * here show the effects, one recording input, one describing a text and one throwing. Other tests
 * look at the driver's surroundings: the folders it copies and removes, and the log lines it
 * collects.
 */
#include "support/HeadlessDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Core.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using engine::PointerAction;
using ::testing::HasSubstr;

// Records every pointer event the world hands out, frame by frame.
class PointerRecorder : public engine::Component {
 public:
  struct Seen {
    uint64_t frame;
    PointerAction action;
    glm::vec2 position;
  };
  // Each event is stored with the number of the frame that saw it, so tests can check timing as
  // well as content.
  void OnFrame() override {
    for (const auto& e : world().input.pointerEvents()) seen.push_back({time().frame, e.action, e.position});
  }
  std::vector<Seen> seen;
};

class Label : public engine::Component {
 public:
  // The text exists nowhere else in the component, so a reader can get it only through Describe.
  void Describe(nlohmann::json& out) const override { out["text"] = "Gold 120"; }
};

class Faulty : public engine::Component {
 public:
  void OnFirstFrame() override { throw std::runtime_error("tripped on the first frame"); }
};

TEST(HeadlessDriver, SecondsStepWholeFixedFrames) {
  HeadlessDriver driver;
  driver.Seconds(0.5);
  EXPECT_EQ(driver.world().time.frame, 30u);
  EXPECT_DOUBLE_EQ(driver.world().time.gameTime, 30 * (1.0 / 60.0));
  // 0.01 s is shorter than a frame's 0.0167 s, so rounding down would step nothing.
  driver.Seconds(0.01);  // less than a frame still steps one
  EXPECT_EQ(driver.world().time.frame, 31u);
  EXPECT_EQ(driver.world().screen.width, 540);
  EXPECT_EQ(driver.world().screen.height, 960);
}

TEST(HeadlessDriver, DragPressesMovesAndReleasesAtScaledReferencePoints) {
  HeadlessDriver driver;
  auto& recorder = driver.world().CreateObject("Recorder").AddComponent<PointerRecorder>();
  driver.Frames(1);

  // Reference points are twice the size of the 540 x 960 screen, so (100, 200) arrives as (50,
  // 100). Four moves between a press and a release make six events.
  driver.Drag(RefPoint{100, 200}, RefPoint{500, 1000}, 4);
  ASSERT_EQ(recorder.seen.size(), 6u);
  EXPECT_EQ(recorder.seen.front().action, PointerAction::Press);
  EXPECT_EQ(recorder.seen.front().position, glm::vec2(50, 100));
  EXPECT_EQ(recorder.seen[2].action, PointerAction::Move);
  // The second of four moves: (300, 600) in reference points, halved for the screen.
  EXPECT_EQ(recorder.seen[2].position, glm::vec2(150, 300));  // halfway
  EXPECT_EQ(recorder.seen.back().action, PointerAction::Release);
  EXPECT_EQ(recorder.seen.back().position, glm::vec2(250, 500));
  // One event a frame, so a drag takes as many frames as a player's would.
  for (size_t i = 1; i < recorder.seen.size(); ++i) EXPECT_EQ(recorder.seen[i].frame, recorder.seen[i - 1].frame + 1);
  // A drag that forgot its release would leave the pointer held for whatever the test does next.
  EXPECT_FALSE(driver.world().input.pointerHeld());
}

TEST(HeadlessDriver, AnInputScriptIsDeliveredByRealTime) {
  HeadlessDriver driver;
  auto& recorder = driver.world().CreateObject("Recorder").AddComponent<PointerRecorder>();
  // The script is given the size its coordinates were written for, and (540, 1500) comes out
  // halved. At 60 frames a second, 0.5 s is frame 30 and 0.6 s is frame 36.
  driver.UseInputScript(engine::InputScript::Parse("0.5 press 540 1500\n0.6 release 540 1500\n", "tap",
                                                   glm::vec2(1080, 1920)));
  driver.Seconds(1);
  ASSERT_EQ(recorder.seen.size(), 2u);
  EXPECT_EQ(recorder.seen[0].frame, 30u);
  EXPECT_EQ(recorder.seen[0].position, glm::vec2(270, 750));
  EXPECT_EQ(recorder.seen[1].frame, 36u);
}

TEST(HeadlessDriver, WorksOnCopiesOfTheFoldersAndRemovesThem) {
  TempFolder source;
  source.Write("app.json", "{}");
  source.Write("Resources/Stages/w1.json", "[]");
  TempFolder saves;
  saves.Write("playerData.json", "{\"gold\": 5}");
  // Declared outside the block so that the paths can still be checked once the driver, which ends
  // with the block, has cleaned up.
  fs::path data, save;
  {
    HeadlessDriver driver({.dataDir = source.path(), .initialSaveDir = saves.path()});
    data = driver.dataDir();
    save = driver.saveDir();
    EXPECT_NE(data, source.path());
    EXPECT_TRUE(fs::exists(data / "Resources/Stages/w1.json"));
    EXPECT_TRUE(fs::exists(save / "playerData.json"));
    EXPECT_EQ(driver.storage().textResources().Load("Stages/w1"), "[]");

    // Sending the app to the background writes the settings, as on a phone.
    driver.storage().settings().SetInt("lastStage", 3);
    driver.world().SetAppPaused(true);
    EXPECT_TRUE(fs::exists(save / "settings.json"));
    // Deletes from the copy; the last check of the test shows that the source folder kept its own
    // app.json.
    fs::remove(data / "app.json");
  }
  EXPECT_FALSE(fs::exists(data));
  EXPECT_FALSE(fs::exists(save));
  EXPECT_TRUE(fs::exists(source.path() / "app.json"));
}

TEST(HeadlessDriver, ReadsObjectsByPathAndSaysWhatIsThereWhenAPathIsWrong) {
  HeadlessDriver driver;
  engine::World& world = driver.world();
  // The builder runs when the scene is loaded, so the objects do not exist before LoadScene.
  world.RegisterScene("Shop", [](engine::World& w) {
    engine::GameObject& canvas = w.CreateObject("Canvas");
    w.CreateObject("Gold", &canvas).AddComponent<Label>();
    w.CreateObject("Hidden", &canvas).SetActive(false);
  });
  driver.LoadScene("Shop");

  EXPECT_EQ(driver.Text("Canvas/Gold"), "Gold 120");
  EXPECT_FALSE(driver.IsActive("Canvas/Hidden"));
  EXPECT_NE(driver.Find("Canvas/Gold"), nullptr);
  // Find answers null for a missing path, while Get throws and lists what is there.
  EXPECT_EQ(driver.Find("Canvas/Silver"), nullptr);
  try {
    driver.Get("Canvas/Silver");
    // Records a failure and returns without throwing, so the handler below does not swallow it.
    FAIL() << "found a missing object";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("no object at 'Canvas/Silver' in scene 'Shop'"));
    EXPECT_THAT(e.what(), HasSubstr("Canvas/Gold"));
  }
  // Hidden exists but has no component with a text, and no Label: a found object is not enough for
  // either call.
  EXPECT_THROW(driver.Text("Canvas/Hidden"), std::runtime_error);
  EXPECT_THROW(driver.Get<Label>("Canvas/Hidden"), std::runtime_error);
}

TEST(HeadlessDriver, CapturesLogLinesInsteadOfPrinting) {
  HeadlessDriver driver;
  driver.world().CreateObject("Trap").AddComponent<Faulty>();
  // Standard output is captured only around the stepping, which is where the component throws.
  testing::internal::CaptureStdout();
  driver.Frames(2);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "");
  // Two frames ran but there is one error, since the first-frame step is not tried again after it
  // throws.
  ASSERT_EQ(driver.Errors().size(), 1u);
  EXPECT_THAT(driver.Errors()[0], HasSubstr("tripped on the first frame"));
}

}  // namespace
}  // namespace test
