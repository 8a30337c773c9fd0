// The stage HUD on the real battle scene: the chapter text, the round slider, the item chance rows with their
// locks, the max level info and the panel's button, checked against data/ for every authored stage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

using game::MergeItemType;
using game::RoundData;
using game::StageManager;

// Drives StageManager::LoadStage in a headless battle scene and reads back what the UI objects
// show. The data-driven test parses stages.json itself and works out each expected text
// independently, while the row and cap tests swap in short hand-made lists through UseStages. A
// list has to be in place before the load, since the texts are read straight after it with no
// frame between; the slider alone needs game time to pass. Stage and round numbers start at 1,
// list indexes at 0.
constexpr const char* kPanel = "Canvas/ItemProbabilityPanel";

class StageHud : public ::testing::Test {
 protected:
  // The scene is registered before it is loaded by name, and one frame runs before a test reads or
  // taps anything.
  StageHud() {
    game::RegisterGameScenes(driver.world());
    driver.LoadScene(game::kBattleSceneName);
    driver.Frames(1);
  }
  // Usable only once the constructor has loaded the scene, because the instance pointer is
  // dereferenced unchecked.
  static StageManager& Stage() { return *StageManager::instance; }
  std::string Row(int row) { return driver.Text(fmt::format("{}/Row{}/ProbabilityText", kPanel, row)); }
  // Reads the lock's own flag, so the answer holds while the panel around it is closed, as it is
  // during the stage loads below.
  bool Locked(int row) { return driver.Get(fmt::format("{}/Row{}/LockImage", kPanel, row)).activeSelf(); }
  std::string Info(const char* name) { return driver.Text(fmt::format("{}/MaxLevelInfo/{}", kPanel, name)); }
  bool NextCapLocked() { return driver.Get(fmt::format("{}/MaxLevelInfo/LockImage", kPanel)).activeSelf(); }
  float Slider() { return Stage().stageProgressSlider->value(); }
  // Taps the centre of a UI object, the way a player would.
  void TapOn(const std::string& path) {
    const engine::UiRect rect = driver.Get<engine::RectTransform>(path).ScreenRect();
    driver.Tap(rect.center());
  }
  // A stage list made by hand: each stage's cap and its weights of the five row kinds.
  void UseStages(const std::vector<std::pair<int, std::vector<int>>>& stages) {
    // A copy, not a reference: the list is cleared next, and the copy supplies every field the
    // hand-made stages don't set. The list must hold at least one stage here.
    const RoundData model = Stage().stageDataList.front();
    Stage().stageDataList.clear();
    for (const auto& [cap, weights] : stages) {
      RoundData stage = model;
      stage.mergeItemMaxLevel = cap;
      stage.mergeItemProbabilityData.clear();
      // The position in the weights becomes the kind's enum value, which is not the panel's row
      // order: index 2 is Boom, shown in row 1, and index 0 is AttakPower, shown in row 2.
      for (size_t k = 0; k < weights.size(); ++k)
        stage.mergeItemProbabilityData.push_back({MergeItemType(k), weights[k]});
      Stage().stageDataList.push_back(stage);
    }
  }

  HeadlessDriver driver;
};

// Panel rows in their order, by kind value, as data/stages.json names the kinds.
constexpr int kRowKinds[5] = {int(MergeItemType::Boom), int(MergeItemType::AttakPower), int(MergeItemType::HP),
                              int(MergeItemType::AttackSpeedPotion), int(MergeItemType::HpHeal)};

TEST_F(StageHud, EveryAuthoredStageShowsItsChapterSliderRowsAndMaxLevelAsTheDataSays) {
  std::ifstream in(HeadlessDriver::SourceDataDir() / "stages.json");
  const nlohmann::json stages = nlohmann::json::parse(in).at("stages");
  // Stops the test on a mismatch, since the count from the JSON bounds every later lookup and
  // decides where the last asset lies.
  ASSERT_EQ(stages.size(), Stage().stageDataList.size());
  const int count = int(stages.size());
  // Takes a stage number from 1. A kind the stage doesn't list counts as weight 0, just like one
  // listed with 0.
  auto weight = [&](int stage, int kind) {
    for (const auto& entry : stages[size_t(stage - 1)].at("mergeItemProbabilityData"))
      if (entry.at("mergeItem") == kind) return entry.at("mergeItemProbability").get<int>();
    return 0;
  };
  // Slider targets by round, indexed r - 1: rounds 1, 2 and 6 read 0.162, 0.37 and 1.0.
  const float marks[] = {0.162f, 0.37f, 0.58f, 0.79f, 1.0f, 1.0f};
  std::string lastCap, lastNext, lastWhere;
  // Two stages past the last asset: infinite mode reads the last one.
  for (int s = 1; s <= count + 2; ++s) {
    SCOPED_TRACE(::testing::Message() << "stage " << s);
    const int asset = std::min(s, count);
    for (int r : {1, 2, 6}) {
      Stage().LoadStage(s, r);
      EXPECT_EQ(driver.Text("Canvas/HUD/CurrentStageText"), fmt::format("CHAPTER {}-{}", s, r));
      // Reset to 0 at every stage load; the slider routine has taken its first frame's step since.
      EXPECT_LE(Slider(), marks[r - 1] / 30 + 1e-6f);
      // Half a second is 30 frames of 1/60 s, hence the bound of a thirtieth of the mark above: at
      // most about 0.0054 for round 1.
      driver.Seconds(0.5);
      EXPECT_FLOAT_EQ(Slider(), marks[r - 1]) << "round " << r;
    }
    for (int row = 0; row < 5; ++row) {
      const int w = weight(asset, kRowKinds[row]);
      std::string expected = "0%";
      if (w > 0) {
        expected = fmt::format("{}%", w);
      } else {
        // Searches from s, not from the clamped asset, so past the last asset the loop doesn't run
        // and a zero weight stays "0%".
        for (int k = s; k <= count; ++k)
          if (weight(k, kRowKinds[row]) > 0) {
            expected = fmt::format("{}-1", k);
            break;
          }
      }
      EXPECT_EQ(Row(row + 1), expected) << "row " << row + 1;
      EXPECT_EQ(Locked(row + 1), w <= 0) << "row " << row + 1;
    }
    if (s <= count) {
      const int cap = stages[size_t(s - 1)].at("mergeItemMaxLevel");
      lastCap = std::to_string(cap);
      lastNext = "-";
      lastWhere = "MAX";
      // Finds the first later stage whose cap differs in either direction; equal caps are skipped,
      // and with none left the "-" and "MAX" above stand.
      for (int k = s + 1; k <= count; ++k)
        if (int next = stages[size_t(k - 1)].at("mergeItemMaxLevel"); next != cap) {
          lastNext = std::to_string(next);
          lastWhere = fmt::format("{}-1", k);
          break;
        }
    }
    // Past the last asset the info keeps what the last stage showed.
    EXPECT_EQ(Info("InfoCurrentMaxLevelText"), lastCap);
    EXPECT_EQ(driver.Text("Canvas/HUD/ItemProbabilityButton/InfoCurrentMaxLevelBtnText"), lastCap);
    EXPECT_EQ(Info("InfoNextMaxLevelText"), lastNext);
    EXPECT_EQ(Info("InfoNextMaxLevelStageText"), lastWhere);
    EXPECT_EQ(NextCapLocked(), lastWhere != "MAX");
  }
}

TEST_F(StageHud, AKindNotOfferedYetNamesTheFirstChapterThatOffersItBehindALock) {
  std::vector<std::pair<int, std::vector<int>>> stages;
  // Bombs from stage 9 on; heals never.
  for (int s = 1; s <= 10; ++s) stages.push_back({5, {40, 30, s >= 9 ? 15 : 0, 10, 0}});
  UseStages(stages);
  // Stage 3 has no bombs and stage 9 is the first with a weight above 0, so row 1 reads "9-1"; no
  // stage offers heals, so row 5 has no chapter to name.
  Stage().LoadStage(3, 1);
  EXPECT_EQ(Row(1), "9-1");
  EXPECT_TRUE(Locked(1));
  EXPECT_EQ(Row(2), "40%");
  EXPECT_FALSE(Locked(2));
  EXPECT_EQ(Row(5), "0%");
  EXPECT_TRUE(Locked(5));
  Stage().LoadStage(9, 1);
  EXPECT_EQ(Row(1), "15%");
  EXPECT_FALSE(Locked(1));
  Stage().LoadStage(12, 1);
  EXPECT_EQ(Row(1), "15%") << "past the last asset the last one's weights serve";
  EXPECT_EQ(Row(5), "0%") << "and no later chapter is ever found";
}

TEST_F(StageHud, TheMaxLevelInfoShowsTheNextDifferentCapHigherOrLower) {
  // Stage 2 repeats the cap of 5, so seen from stage 1 the next different cap is 7 at stage 3.
  UseStages({{5, {1, 1, 1, 1, 1}}, {5, {1, 1, 1, 1, 1}}, {7, {1, 1, 1, 1, 1}}});
  Stage().LoadStage(1, 1);
  EXPECT_EQ(Info("InfoCurrentMaxLevelText"), "5");
  EXPECT_EQ(Info("InfoNextMaxLevelText"), "7");
  EXPECT_EQ(Info("InfoNextMaxLevelStageText"), "3-1");
  EXPECT_TRUE(NextCapLocked());
  Stage().LoadStage(3, 1);
  EXPECT_EQ(Info("InfoCurrentMaxLevelText"), "7");
  EXPECT_EQ(Info("InfoNextMaxLevelText"), "-");
  EXPECT_EQ(Info("InfoNextMaxLevelStageText"), "MAX");
  EXPECT_FALSE(NextCapLocked());
  Stage().LoadStage(5, 1);
  EXPECT_EQ(Info("InfoCurrentMaxLevelText"), "7") << "left as it was";

  // A falling cap counts too: from 6 the next one shown is 4.
  UseStages({{6, {1, 1, 1, 1, 1}}, {4, {1, 1, 1, 1, 1}}});
  Stage().LoadStage(1, 1);
  EXPECT_EQ(Info("InfoNextMaxLevelText"), "4");
  EXPECT_EQ(Info("InfoNextMaxLevelStageText"), "2-1");
}

TEST_F(StageHud, TheSliderReachesItsMarkInHalfAGameSecondWhateverTheSpeed) {
  driver.world().time.scale = 2;
  Stage().LoadStage(1, 1);
  // At double speed 0.1 s of real time is 0.2 s of game time, so the slider must still be on its
  // way.
  driver.Seconds(0.1);
  EXPECT_GT(Slider(), 0);
  EXPECT_LT(Slider(), 0.162f);
  // Completes 0.25 s of real time, plus one frame of slack for rounding to whole frames.
  driver.Seconds(0.25 - 0.1 + 1.0 / 60);
  EXPECT_FLOAT_EQ(Slider(), 0.162f) << "0.25 s of real time at double speed";
}

TEST_F(StageHud, TheButtonOpensThePanelAndItsButtonOrTheCloseButtonShutsIt) {
  EXPECT_FALSE(driver.IsActive(kPanel));
  TapOn("Canvas/HUD/ItemProbabilityButton");
  EXPECT_TRUE(driver.IsActive(kPanel));
  TapOn(std::string(kPanel) + "/CloseButton");
  EXPECT_FALSE(driver.IsActive(kPanel));
  TapOn("Canvas/HUD/ItemProbabilityButton");
  EXPECT_TRUE(driver.IsActive(kPanel));
  Stage().LoadStage(2, 1);
  EXPECT_TRUE(driver.IsActive(kPanel)) << "a stage load leaves it as it was";
  // Calls the toggle directly, with the panel open, so it has to close it.
  Stage().ItemProbabilityButtonToggle();
  EXPECT_FALSE(driver.IsActive(kPanel));
  EXPECT_THAT(driver.Errors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace test
