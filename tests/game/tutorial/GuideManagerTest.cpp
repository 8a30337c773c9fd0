// The first-run guide on the real battle scene: started without a save and skipped with one, its typed messages,
// the temporary message with its continue button in real time, the walk through the steps with the battle held, and
// the authored table's checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"
#include "game/battle/Enemy.h"
#include "game/battle/GoldManager.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/save/SaveManager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "game/tutorial/GuideTable.h"
#include "game/tutorial/GuideManager.h"
#include "support/HeadlessDriver.h"
#include "support/HelpPanels.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using game::GuideManager;
using game::MergeItem;
using game::MergeItemType;
using ::testing::HasSubstr;

constexpr const char* kText = "Canvas/GuideMessageBox/GuideText";
// The start of a log line; WaitForWave counts its occurrences to know how many waves have been
// created.
constexpr const char* kWaveCreated = "생성 완료 (무한보정";
// These four are compared whole with the text box, so a changed wording in the game has to be
// repeated here. The step messages are not: StepMessage reads them from the table.
constexpr const char* kMergeDone = "Merging items unleashes a Merge Attack!";
constexpr const char* kEquipDone = "Merge and equip materials to power up!";
constexpr const char* kBuyDone = "You can spend gold to generate new items!";
constexpr const char* kBombDone = "Items with a yellow border can be dragged onto the screen to use!";

// `step` counts from 1 as the guide does, so step 1 is entry 0. Reading the authored file lets a
// step be reworded without touching the tests.
std::string StepMessage(int step) {
  std::ifstream in(HeadlessDriver::SourceDataDir() / "guide.json");
  return nlohmann::json::parse(in)["steps"][size_t(step - 1)]["message"].get<std::string>();
}

// The battle scene of a first start (no save), with the guide on, or of a later one.
class Guide : public ::testing::Test {
 protected:
  // The guide option is on in both variants, so the save alone decides whether the guide runs. The
  // save has to be written before the driver is built, because the driver is given its folder at
  // construction.
  explicit Guide(bool withSave = false) : saves_("md-guide-save") {
    DriverOptions options;
    options.firstRunGuide = true;
    if (withSave) {
      saves_.Write(game::SaveManager::kFileName, R"({"currentStage": 1, "currentRound": 1})");
      options.initialSaveDir = saves_.path();
    }
    driver_ = std::make_unique<HeadlessDriver>(options);
    game::RegisterGameScenes(driver_->world());
    driver_->LoadScene(game::kBattleSceneName);
    driver_->Frames(2);
  }

  HeadlessDriver& driver() { return *driver_; }
  // The shortcuts below dereference the instances of the loaded battle scene, so they are for use
  // after the constructor has loaded it.
  static GuideManager& guide() { return *GuideManager::instance; }
  static game::MergeItemManager& board() { return *game::MergeItemManager::instance; }
  static game::StageManager& stage() { return *game::StageManager::instance; }
  std::string Typed() { return driver().Text(kText); }
  // An empty handle, or one whose object is gone, counts as not shown. An object under an inactive
  // parent does too.
  bool Shown(const engine::Handle<engine::GameObject>& object) const { return object && object->activeInHierarchy(); }
  bool ButtonShown() const { return guide().messageBtn && guide().messageBtn->gameObject().activeInHierarchy(); }

  // The pointers are good only while their items live. A merge, an equip or a used bomb changes
  // the list, so call this again after each.
  std::vector<MergeItem*> Items() const {
    std::vector<MergeItem*> items;
    for (const auto& handle : board().mergeItemList)
      if (MergeItem::Live(handle.get())) items.push_back(handle.get());
    return items;
  }
  // Turns an object's place in screen pixels into the 1080 x 1920 reference the driver's taps and
  // drags take. On a screen 540 wide, pixel 270 becomes 270 * 1080 / 540 = 540, still the middle.
  RefPoint RefOf(const engine::GameObject& object) const {
    const glm::vec3 s = game::GameManager::instance->canvas->WorldToScreen(object.transform().position());
    const auto& screen = driver_->world().screen;
    return {s.x * 1080.f / float(screen.width), s.y * 1920.f / float(screen.height)};
  }
  void TapContinue() { driver().Tap(RefOf(guide().messageBtn->gameObject())); }
  // Steps until the wave routines have created `waves` waves since the start.
  void WaitForWave(size_t waves, double limit = 10) {
    // `limit` is in seconds at 60 frames each, 600 frames by default. The count runs over the
    // whole log, so a wave that came before the call ends the wait at once.
    for (int i = 0; i < int(limit * 60) && driver().log().Count(kWaveCreated) < waves; ++i) driver().Frames(1);
    ASSERT_GE(driver().log().Count(kWaveCreated), waves) << "no wave came within " << limit << " s";
  }
  // Step 1's action: one tutorial sword dragged onto the other.
  void MergeTheTwoSwords() {
    const auto items = Items();
    ASSERT_EQ(items.size(), 2u);
    driver().Drag(RefOf(items[0]->gameObject()), RefOf(items[1]->gameObject()));
  }
  // The temporary message of a step is up, its button comes after one real second, and continuing leaves the guide
  // at `nextStep` with the battle held again.
  void ContinueAfterOneSecond(const char* message, int nextStep) {
    EXPECT_TRUE(guide().isInfoMessage);
    EXPECT_FALSE(guide().isGuide);
    EXPECT_TRUE(Shown(guide().touchprohibitionPanel));
    // The two waits bracket the second: at 0.95 s there must be no button, at 1.05 s there must be
    // one.
    driver().Seconds(0.95);
    EXPECT_FALSE(ButtonShown()) << "the button waits one real second";
    driver().Seconds(0.1);
    ASSERT_TRUE(ButtonShown());
    // The longest of these messages, kBombDone, has 65 characters. At 0.03 s for each after the
    // first it needs 1.92 s, and 2.55 s have passed after this wait.
    driver().Seconds(1.5);  // a long message is still being typed when its button comes
    EXPECT_EQ(Typed(), message);
    TapContinue();
    EXPECT_FALSE(guide().isInfoMessage);
    EXPECT_FALSE(Shown(guide().touchprohibitionPanel));
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(guide().currentGuideCount, nextStep);
  }

  // Declared before the driver, so it is built first and destroyed last: the save folder outlasts
  // the driver that was started from it.
  TempFolder saves_;
  std::unique_ptr<HeadlessDriver> driver_;
};

class GuideWithSave : public Guide {
 protected:
  GuideWithSave() : Guide(true) {}
};

TEST_F(Guide, AFirstRunPlacesTwoSwordsTypesTheFirstStepAndHoldsTheBattle) {
  EXPECT_TRUE(driver().log().Contains("첫 실행 - 가이드 시작"));
  EXPECT_EQ(guide().currentGuideCount, 1);
  EXPECT_TRUE(guide().isGuide);
  const auto items = Items();
  ASSERT_EQ(items.size(), 2u);
  for (const MergeItem* item : items) {
    EXPECT_EQ(item->mergeItemType, MergeItemType::AttakPower);
    EXPECT_EQ(item->level, 1);
  }
  EXPECT_TRUE(Shown(guide().guideDataList[0].guideUI));
  EXPECT_TRUE(Shown(guide().messageBox));
  // At 0.03 s a character, three seconds are enough for a message of about 100. A longer first
  // step in the table would need a longer wait here.
  driver().Seconds(3);
  EXPECT_EQ(Typed(), StepMessage(1));

  // Waves are still created while the guide holds the battle; only the walking stops. That is why
  // there is an enemy to watch, and why its depth must stay exactly equal.
  WaitForWave(1);
  game::Enemy& enemy = *stage().spawnedEnemies.front();
  const float z = enemy.transform().position().z;
  driver().Seconds(2);
  EXPECT_FLOAT_EQ(enemy.transform().position().z, z) << "the battle waits for the guide";
  EXPECT_TRUE(driver().Errors().empty()) << driver().Errors().front();
}

TEST_F(GuideWithSave, ALaterRunShowsNoGuideAndSetsNoFlag) {
  EXPECT_TRUE(driver().log().Contains("세이브 파일 있음 - 가이드 스킵"));
  // Looks at the start and again after 1, 2 and 3 seconds, so a guide that starts late is caught
  // too.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(guide().currentGuideCount, 0);
    EXPECT_FALSE(guide().isGuide || guide().isInfoMessage || guide().isGuidePanel);
    EXPECT_FALSE(Shown(guide().messageBox));
    for (const auto& step : guide().guideDataList) EXPECT_FALSE(Shown(step.guideUI));
    EXPECT_TRUE(Items().empty());
    driver().Seconds(1);
  }
  // A merge does nothing for the guide.
  EXPECT_FALSE(driver().log().Contains("Guide"));
}

TEST_F(Guide, AMessageIsTypedAtItsSpeedInRealTimeAtEveryGameSpeed) {
  // The same frame counts must hold at the normal speed and after two presses. Typing that
  // followed game time would run ahead in the second round.
  for (int speedPresses : {0, 2}) {
    SCOPED_TRACE(speedPresses);
    for (int i = 0; i < speedPresses; ++i) game::GameManager::instance->GameSpeedUp();
    // Starts the box over, whatever was still being typed. A frame is 1/60 s and a character is
    // due every 0.03 s: frame 1 ends at 0.017 s, too early for the second; frame 7 at 0.117 s is
    // just short of the fifth, due at 0.12 s; frame 8 is past it.
    guide().ShowMessage("Merge");
    EXPECT_EQ(Typed(), "M") << "the first character at once";
    driver().Frames(1);
    EXPECT_EQ(Typed(), "M");
    driver().Frames(1);
    EXPECT_EQ(Typed(), "Me") << "after 0.03 s";
    driver().Frames(5);  // 0.117 s
    EXPECT_EQ(Typed(), "Merg");
    driver().Frames(1);  // 0.133 s
    EXPECT_EQ(Typed(), "Merge");
  }
}

TEST_F(Guide, AKoreanMessageIsTypedOneWholeSyllableAtATime) {
  const std::string message = "합쳐 보세요!";
  guide().ShowMessage(message);
  // Starts with what shows at once, then records each change. A frame is shorter than the 0.03 s
  // between characters, so no stage is missed.
  std::vector<std::string> shown{Typed()};
  for (int i = 0; i < 60 && shown.back() != message; ++i) {
    driver().Frames(1);
    if (Typed() != shown.back()) shown.push_back(Typed());
  }
  // Seven characters, seven stages, the space being one of them. Each syllable takes 3 bytes in
  // UTF-8, so typing byte by byte would add broken stages between these.
  const std::vector<std::string> expected{"합", "합쳐", "합쳐 ", "합쳐 보", "합쳐 보세", "합쳐 보세요", message};
  EXPECT_EQ(shown, expected);
}

TEST_F(Guide, TheWholeGuideFromTheFirstMergeToTheTipPanel) {
  driver().Seconds(3);
  // Step 1: merging the two swords.
  MergeTheTwoSwords();
  EXPECT_EQ(Items().size(), 1u);
  EXPECT_FALSE(Shown(guide().guideDataList[0].guideUI)) << "the step's highlight goes with its message";
  ContinueAfterOneSecond(kMergeDone, 2);
  EXPECT_TRUE(guide().isGuide);
  EXPECT_TRUE(Shown(guide().guideDataList[1].guideUI));
  driver().Seconds(3);
  EXPECT_EQ(Typed(), StepMessage(2));

  // Step 2: the merged sword dragged into the first equipment slot.
  MergeItem& sword = *Items().front();
  const engine::GameObject& slot = driver().Get("Canvas/Board/SlotBar/SkillSlot1");
  driver().Drag(RefOf(sword.gameObject()), RefOf(slot));
  EXPECT_TRUE(Items().empty()) << "an equipped item leaves the field's list";
  ContinueAfterOneSecond(kEquipDone, 3);

  // Step 3: the fifth purchase of the run, at the spawn button.
  game::GoldManager::instance->currentGold = 1000;
  for (int i = 0; i < 5; ++i) driver().Tap(RefOf(board().btnTransform->gameObject()));
  ContinueAfterOneSecond(kBuyDone, 4);

  // Step 4: a bomb at the fourth tutorial spot, used on the battle field.
  const auto items = Items();
  ASSERT_FALSE(items.empty());
  // The bomb is created after the bought items and so stands last in the list; the front would be
  // one of the purchases.
  MergeItem& bomb = *items.back();
  EXPECT_EQ(bomb.mergeItemType, MergeItemType::Boom);
  EXPECT_EQ(bomb.level, 1);
  driver().Seconds(0.7);  // popped in and resting
  driver().Drag(RefOf(bomb.gameObject()), RefPoint{540, 620});
  ContinueAfterOneSecond(kBombDone, 5);

  // Step 5: the tip panel holds the battle until it is closed; then nothing holds it any more.
  EXPECT_TRUE(driver().IsActive("Canvas/TipGuidePanel"));
  EXPECT_TRUE(guide().isGuidePanel);
  // Gives the guide a frame to let go of isGuide. Until the panel is closed, isGuidePanel alone
  // holds the battle.
  driver().Frames(1);
  EXPECT_FALSE(guide().isGuide);
  EXPECT_FALSE(Shown(guide().messageBox)) << "the tip step has no message";
  CloseHelpPanel(driver(), "Canvas/TipGuidePanel");
  EXPECT_FALSE(guide().isGuidePanel);
  // The bomb may have ended the first wave: take whichever enemy walks now.
  game::Enemy* enemy = nullptr;
  // Waits up to ten seconds for a living enemy, skipping empty handles and those already dead.
  for (int i = 0; i < 600 && !enemy; ++i) {
    driver().Frames(1);
    for (const auto& handle : stage().spawnedEnemies)
      if (game::Enemy* e = handle.get(); e && !e->dead()) enemy = e;
  }
  ASSERT_NE(enemy, nullptr);
  // The battle runs again, so the enemy may be destroyed in the coming second. The handle shows
  // that, where the raw pointer would be left dangling.
  const engine::Handle<game::Enemy> walker(enemy);
  const float z = enemy->transform().position().z;
  driver().Seconds(1);
  ASSERT_TRUE(walker);
  EXPECT_LT(walker->transform().position().z, z) << "the battle goes on";
  EXPECT_EQ(guide().currentGuideCount, 5);
  EXPECT_TRUE(driver().Errors().empty()) << driver().Errors().front();
}

// Seven purchases at step 1 spend the purse (21 gold at prices 0 to 6), and the held battle pays nothing: step 3
// must not wait for an eighth.
TEST_F(Guide, APlayerWhoBoughtFiveBeforeStepThreeIsTakenThroughItWithoutBuyingAgain) {
  driver().Seconds(1);
  game::GoldManager::instance->currentGold = 21;
  for (int i = 0; i < 7; ++i) driver().Tap(RefOf(board().btnTransform->gameObject()));
  ASSERT_EQ(board().spawnCount, 7);
  // The gold left is below the next price, so an eighth purchase could not happen: a step 3 that
  // waited for a new one would never end.
  ASSERT_LT(game::GoldManager::instance->currentGold, board().useGold);
  driver().Seconds(1);
  // Steps 1 and 2 done the way their actions end them.
  guide().ShowTempMessage(kMergeDone);
  ContinueAfterOneSecond(kMergeDone, 2);
  guide().ShowTempMessage(kEquipDone);
  ContinueAfterOneSecond(kEquipDone, 3);
  // Nothing is done here but running one frame: the guide itself has to see that five or more were
  // already bought and put up step 3's message.
  driver().Frames(1);
  ContinueAfterOneSecond(kBuyDone, 4);
  EXPECT_EQ(board().spawnCount, 7) << "nothing more was bought";
}

TEST_F(Guide, TheContinueButtonComesAfterOneRealSecondAtTwiceTheSpeed) {
  // Doubling the game speed must not shorten the wait. A button timed in game time would be there
  // after about half a second, and the check at 0.95 s would fail.
  game::GameManager::instance->GameSpeedUp();
  game::GameManager::instance->GameSpeedUp();
  driver().Seconds(1);
  MergeTheTwoSwords();
  ContinueAfterOneSecond(kMergeDone, 2);
}

// The message runs on the guide manager, so losing the item that completed the step does not lose the button.
TEST_F(Guide, TheContinueButtonComesEvenWhenTheMergedItemIsGone) {
  driver().Seconds(1);
  MergeTheTwoSwords();
  ASSERT_TRUE(guide().isInfoMessage);
  // Removes what is left on the field, the merged sword included, while its message is up and the
  // button has not come yet.
  for (MergeItem* item : Items()) driver().world().Destroy(item->gameObject());
  driver().Seconds(1.05);
  EXPECT_TRUE(ButtonShown());
}

TEST_F(Guide, DuringATemporaryMessageNothingIsBoughtAndTheBlockerTakesTheTouches) {
  driver().Seconds(1);
  MergeTheTwoSwords();
  const int bought = board().spawnCount;
  driver().Tap(RefOf(board().btnTransform->gameObject()));
  // The tap tries the way through the screen, where the blocker lies over the button. This call
  // goes past the blocker, so the purchase itself has to refuse. Gold is not what stops it, as
  // prices start at 0.
  board().SpawnMergeItem();
  EXPECT_EQ(board().spawnCount, bought);
}

TEST_F(Guide, ContinuingPastTheLastStepEndsTheGuideAndClearsTheHold) {
  // With the fifth entry cut off, continuing from step 4 leads to a step that does not exist. The
  // count still goes to 5, and the guide ends without opening the tip panel.
  guide().guideDataList.resize(4);
  guide().currentGuideCount = 4;
  guide().ShowTempMessage(kBombDone);
  driver().Seconds(1.05);
  TapContinue();
  EXPECT_TRUE(driver().log().Contains("가이드 종료"));
  EXPECT_FALSE(Shown(guide().messageBox));
  EXPECT_EQ(guide().currentGuideCount, 5);
  driver().Frames(1);
  EXPECT_FALSE(guide().isGuide);
}

TEST_F(Guide, GuideFalseClearsThePanelHoldWithOrWithoutAPanel) {
  guide().GuideFalse();
  EXPECT_FALSE(guide().isGuidePanel);
  // The flag is set by hand, without opening a panel, so clearing it must not depend on one being
  // closed.
  guide().isGuidePanel = true;
  guide().GuideFalse();
  EXPECT_FALSE(guide().isGuidePanel);
}

// ---- The authored table ----

struct BadTableCase {
  // Becomes part of the test's name through the lambda at the end of the list, so it has to be
  // unique and made of letters and digits.
  const char* name;
  const char* text;
  // A piece of the error's text that belongs to this fault alone, so a table refused for some
  // other reason does not pass.
  const char* reason;
};

class BadGuideTable : public ::testing::TestWithParam<BadTableCase> {};

TEST_P(BadGuideTable, IsALoadErrorNamingTheFileAndTheReason) {
  TempFolder folder("md-guide-table");
  folder.Write("guide.json", GetParam().text);
  try {
    // Returning at all is the failure. An exception of another type is not caught below and fails
    // the test as well.
    game::GuideTable::Load(folder.path() / "guide.json");
    ADD_FAILURE() << "accepted";
  } catch (const engine::LoadError& e) {
    EXPECT_THAT(e.what(), HasSubstr("guide.json"));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().reason));
  }
}

// Sound but for being one step short of five. It is used again below, to show that the scene
// refuses it too.
constexpr const char* kFourSteps =
    R"({"startStep": 1, "steps": [{"message": "a"}, {"message": "b"}, {"message": "c"}, {"message": "d"}]})";

// The cases after the first all have five steps, so the check on their number cannot be what
// refuses them. The highlight starts at 1000 and is 200 wide, which reaches 1200 on a reference
// screen of 1080.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadGuideTable,
    ::testing::Values(
        BadTableCase{"FewerStepsThanTheGuideRuns", kFourSteps, "4 steps, the guide runs through 5"},
        BadTableCase{"StartBeyondTheSteps",
                     R"({"startStep": 6, "steps": [{"message": ""}, {"message": ""}, {"message": ""},
                                                   {"message": ""}, {"message": ""}]})",
                     "startStep"},
        BadTableCase{"HighlightOffTheScreen",
                     R"({"startStep": 1, "steps": [{"message": "", "highlight": [1000, 10, 200, 50]}, {"message": ""},
                                                   {"message": ""}, {"message": ""}, {"message": ""}]})",
                     "step 1"},
        BadTableCase{"UnknownKey",
                     R"({"startStep": 1, "steps": [{"message": ""}, {"message": ""}, {"text": "x", "message": ""},
                                                   {"message": ""}, {"message": ""}]})",
                     "key 'text'"},
        BadTableCase{"MessageNotText",
                     R"({"startStep": 1, "steps": [{"message": 3}, {"message": ""}, {"message": ""},
                                                   {"message": ""}, {"message": ""}]})",
                     "message"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuideTable, AShortListStopsTheBattleSceneFromLoadingNamingTheFile) {
  TempFolder folder("md-guide-data");
  // The whole data folder is copied and only the guide replaced, so nothing else can stop the
  // scene. The copy has to come first: fs::copy reports an error when a file it would write
  // already exists.
  fs::copy(HeadlessDriver::SourceDataDir(), folder.path() / "data", fs::copy_options::recursive);
  folder.Write("data/guide.json", kFourSteps);
  DriverOptions options;
  options.dataDir = folder.path() / "data";
  options.firstRunGuide = true;
  HeadlessDriver driver(options);
  game::RegisterGameScenes(driver.world());
  try {
    driver.LoadScene(game::kBattleSceneName);
    ADD_FAILURE() << "the scene loaded";
  } catch (const engine::LoadError& e) {
    EXPECT_THAT(e.what(), HasSubstr("guide.json"));
  }
}

TEST(GuideTable, TheAuthoredGuideStartsAtStepOneAndEveryStepHasWhatItNeeds) {
  const game::GuideTable table = game::GuideTable::Load(HeadlessDriver::SourceDataDir() / "guide.json");
  EXPECT_EQ(table.startStep, 1);
  // Stops the test when the list is short, since the entries up to steps[4] are read below without
  // a check.
  ASSERT_GE(table.steps.size(), 5u);
  for (int step = 1; step <= 4; ++step) {
    EXPECT_FALSE(table.steps[size_t(step - 1)].message.empty()) << step;
    EXPECT_TRUE(table.steps[size_t(step - 1)].highlight) << step;
  }
  EXPECT_TRUE(table.steps[4].message.empty()) << "a message at the tip step would stay up for the whole run";
}

}  // namespace
}  // namespace test
