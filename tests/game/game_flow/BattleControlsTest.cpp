// The battle scene's own controls on the real scene: the speed button, the settings panel and the settings store,
// the music and its change at a boss, the fever and the help panels that hold the battle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/LoadError.h"
#include "engine/platform/DeviceVibration.h"
#include "engine/storage/StorageSystem.h"
#include "game/battle/Boss1.h"
#include "game/battle/Enemy.h"
#include "game/battle/Player.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/save/SaveManager.h"
#include "game/scenes/BattleScene.h"
#include "game/game_flow/FeverTable.h"
#include "game/scenes/GameScenes.h"
#include "game/tutorial/GuideManager.h"
#include "support/HeadlessDriver.h"
#include "support/HelpPanels.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using game::GameManager;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr RefPoint kSpeedButton{1000, 70};
constexpr RefPoint kSettingsButton{1000, 292};
// Inside the settings panel (140, 560): the music slider's track runs from x 480 to 860.
constexpr float kMusicTrackLeft = 480;
// A tap at the fraction f of the track has to land at x = 480 + 380 * f.
constexpr float kMusicTrackWidth = 380;
constexpr float kMusicTrackY = 630;
constexpr RefPoint kHapticToggle{540, 810};
constexpr RefPoint kSettingsClose{540, 910};
// WaitForWave counts log lines that contain this text, so a change to the game's message has to be
// made here too, or every wait runs out.
constexpr const char* kWaveCreated = "생성 완료 (무한보정";

// A file that cannot be opened gives an empty string and no error, so a check that some text is
// absent also passes when there is no file.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The battle scene, past its first frame, from a given settings file (or none).
class BattleControls : public ::testing::Test {
 protected:
  explicit BattleControls(const std::string& settingsText = {}) : saves_("md-controls") {
    DriverOptions options;
    if (!settingsText.empty()) {
      // The order matters: the settings file has to exist before the driver is built with its
      // folder, and the scenes have to be registered before one is loaded by name. An empty text
      // leaves the driver without an initial folder, as at a first start.
      saves_.Write("settings.json", settingsText);
      options.initialSaveDir = saves_.path();
    }
    driver_ = std::make_unique<HeadlessDriver>(options);
    game::RegisterGameScenes(driver_->world());
    driver_->LoadScene(game::kBattleSceneName);
    driver_->Frames(2);
  }

  HeadlessDriver& driver() { return *driver_; }
  // This and the helpers below go through the singletons on every call, so they are usable only
  // once the battle scene is loaded, which the constructor has done.
  static GameManager& Game() { return *GameManager::instance; }
  static game::StageManager& Stage() { return *game::StageManager::instance; }
  static engine::AudioSource& Music() { return *Game().bgmSource; }
  engine::Settings& Store() { return driver().storage().settings(); }
  size_t Logged(std::string_view fragment) const { return driver_->log().Count(fragment); }

  void WaitForWave(size_t waves, double limit = 10) {
    // The count covers the whole log and not just new lines, so WaitForWave(1) returns at once if
    // a wave has already come. The assertion below leaves only this helper, and the test itself
    // goes on after a failure.
    for (int i = 0; i < int(limit * 60) && Logged(kWaveCreated) < waves; ++i) driver().Frames(1);
    ASSERT_GE(Logged(kWaveCreated), waves) << "no wave came within " << limit << " s";
  }
  // The next round's wave is the boss and one small escort.
  void LoadBossRound() {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before LoadStage runs.
    std::ofstream(driver().dataDir() / "Resources" / "Stages" / "boss_wave.json")
        << R"({"enemies": [{"enemyType": 3, "position": {"x": 0, "y": 0}},
                           {"enemyType": 5, "position": {"x": 1, "y": 0}}]})";
    // The list is indexed from 0 while LoadStage counts from 1, so both lines mean the first round
    // of the first stage. The path has to be replaced before the load.
    Stage().stageDataList[0].roundData[0].savepath = "boss_wave";
    Stage().LoadStage(1, 1);
  }

  // Members are built in this order and destroyed in reverse, so the folder is there before the
  // driver and outlives it.
  TempFolder saves_;
  std::unique_ptr<HeadlessDriver> driver_;
};

// ---- Speed ----

TEST_F(BattleControls, TheSpeedButtonCyclesOneAndAHalfTwoAndOneTimes) {
  EXPECT_EQ(driver().Text("Canvas/HUD/SpeedButton/Text"), "1x");
  EXPECT_FLOAT_EQ(driver().world().time.scale, 1);
  const struct {
    const char* text;
    float scale;
  } presses[] = {{"1.5x", 1.5f}, {"2x", 2}, {"1x", 1}, {"1.5x", 1.5f}};
  for (const auto& press : presses) {
    driver().Tap(kSpeedButton);
    EXPECT_EQ(driver().Text("Canvas/HUD/SpeedButton/Text"), press.text);
    EXPECT_FLOAT_EQ(driver().world().time.scale, press.scale);
  }
}

TEST_F(BattleControls, AtTwiceTheSpeedAWavesEnemiesAdvanceTwiceAsFarInASecond) {
  WaitForWave(1);
  const auto walked = [&] {
    game::Enemy& enemy = *Stage().spawnedEnemies.front();
    // Enemies approach by lowering z, so the start less the end is the distance walked.
    const float from = enemy.transform().position().z;
    driver().Seconds(1);
    return from - enemy.transform().position().z;
  };
  const float atOne = walked();
  // Two presses lead from 1x over 1.5x to 2x. The frames they take do not disturb the result,
  // since each walk is measured from its own start.
  driver().Tap(kSpeedButton);
  driver().Tap(kSpeedButton);
  ASSERT_EQ(driver().Text("Canvas/HUD/SpeedButton/Text"), "2x");
  const float atTwo = walked();
  EXPECT_NEAR(atOne, 2.f, 0.05f) << "two units a second at 1x";
  // The second is a real one, so the enemy should cover about four units in it.
  EXPECT_NEAR(atTwo, 2 * atOne, 0.05f);
}

// ---- Settings ----

TEST_F(BattleControls, AFirstStartShowsFullMusicAndVibrationOnAndStoresOnlyTheVolume) {
  EXPECT_FLOAT_EQ(Game().bgmVolumeSlider->value(), 1);
  EXPECT_FLOAT_EQ(Music().volume(), 1);
  // The fallback of -1 lies outside the valid range, so an absent key cannot be mistaken for a
  // stored volume.
  EXPECT_FLOAT_EQ(Store().GetFloat("BGMVolume", -1), 1);
  EXPECT_TRUE(Game().isHapticOn);
  EXPECT_TRUE(Game().hapticToggle->isOn());
  EXPECT_FALSE(Store().HasKey("HapticEnabled")) << "stays absent until the toggle is changed";
}

TEST_F(BattleControls, TheSettingsButtonOpensThePanelWhoseSliderSetsTheMusicVolumeAtOnce) {
  EXPECT_FALSE(driver().IsActive("Canvas/SettingsPanel"));
  driver().Tap(kSettingsButton);
  ASSERT_TRUE(driver().IsActive("Canvas/SettingsPanel"));
  // This is x = 480 + 0.3 * 380 = 594. The tolerance of 0.01 below corresponds to 3.8 units on the
  // track.
  driver().Tap(RefPoint{kMusicTrackLeft + 0.3f * kMusicTrackWidth, kMusicTrackY});
  EXPECT_NEAR(Game().bgmVolumeSlider->value(), 0.3f, 0.01f);
  EXPECT_NEAR(Music().volume(), 0.3f, 0.01f) << "the music follows the slider in the same frame";
  EXPECT_NEAR(Store().GetFloat("BGMVolume", -1), 0.3f, 0.01f);
  EXPECT_TRUE(Store().HasUnsavedChanges()) << "the volume waits for the next flush";

  driver().Tap(kSettingsClose);
  EXPECT_FALSE(driver().IsActive("Canvas/SettingsPanel"));
}

TEST_F(BattleControls, TheVibrationToggleIsWrittenAtOnceAndGatesTheBasicVibration) {
  auto& vibration = *driver().world().GetSystem<engine::DeviceVibration>();
  Game().TriggerBasicHaptic();
  // This first record shows that the vibration is counted at all. Without it, an unchanged count
  // later would prove nothing.
  EXPECT_EQ(vibration.records().size(), 1u);

  driver().Tap(kSettingsButton);
  driver().Tap(kHapticToggle);
  EXPECT_FALSE(Game().isHapticOn);
  EXPECT_EQ(Store().GetInt("HapticEnabled", -1), 0);
  EXPECT_FALSE(Store().HasUnsavedChanges()) << "the toggle saves the store";
  // The file itself is read, and the match depends on the exact spacing with which the store
  // writes its JSON.
  EXPECT_THAT(Read(Store().File()), HasSubstr("\"HapticEnabled\": 0"));
  Game().TriggerBasicHaptic();
  EXPECT_EQ(vibration.records().size(), 1u) << "no vibration while it is off";

  driver().Tap(kHapticToggle);
  EXPECT_TRUE(Game().isHapticOn);
  EXPECT_EQ(Store().GetInt("HapticEnabled", -1), 1);
}

// Losing focus pauses the app in the window; the game's end is tested on the executable.
TEST_F(BattleControls, TheVolumeReachesTheDiskWhenTheAppPauses) {
  Game().bgmVolumeSlider->SetValue(0.4f);
  // The slider has changed the store but not the file, and this must hold until the pause.
  EXPECT_THAT(Read(Store().File()), Not(HasSubstr("0.4")));
  driver().world().SetAppPaused(true);
  // Matching only the beginning of the number leaves room for a float that is written with more
  // digits, such as 0.4000000059.
  EXPECT_THAT(Read(Store().File()), HasSubstr("\"BGMVolume\": 0.4"));
  driver().world().SetAppPaused(false);
}

// The settings are the stored text, while volume and haptic are what the game must show after
// loading it.
struct StoredSettingsCase {
  const char* name;
  const char* settings;
  float volume;
  bool haptic;
};

class StoredSettings : public BattleControls, public ::testing::WithParamInterface<StoredSettingsCase> {
 protected:
  // The parameter is set before the fixture is constructed, so it can already be handed to the
  // base class, which loads the scene in its constructor.
  StoredSettings() : BattleControls(GetParam().settings) {}
};

TEST_P(StoredSettings, AreShownByTheControlsAndAVolumeOutOfRangeIsBroughtBackIntoIt) {
  const auto& c = GetParam();
  EXPECT_FLOAT_EQ(Game().bgmVolumeSlider->value(), c.volume);
  EXPECT_FLOAT_EQ(Music().volume(), c.volume);
  // The store is checked as well as the slider: a stored 1.7 must have been replaced by 1 and a
  // stored -0.5 by 0.
  EXPECT_FLOAT_EQ(Store().GetFloat("BGMVolume", -1), c.volume);
  EXPECT_EQ(Game().isHapticOn, c.haptic);
  EXPECT_EQ(Game().hapticToggle->isOn(), c.haptic);
}

// Only a stored 1 turns vibration on, so 7 counts as off, while a missing key, as in BelowZero,
// leaves it on. The names become part of the test names and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSettings,
    ::testing::Values(StoredSettingsCase{"Kept", R"({"BGMVolume": 0.3, "HapticEnabled": 0})", 0.3f, false},
                      StoredSettingsCase{"AboveOne", R"({"BGMVolume": 1.7, "HapticEnabled": 1})", 1, true},
                      StoredSettingsCase{"BelowZero", R"({"BGMVolume": -0.5})", 0, true},
                      StoredSettingsCase{"HapticNeitherOneNorZero", R"({"BGMVolume": 0.0, "HapticEnabled": 7})", 0,
                                         false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Music ----

TEST_F(BattleControls, TheStageTrackPlaysFromTheStart) {
  EXPECT_EQ(Music().clip(), Game().stageBGM);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_TRUE(Music().loop());
}

TEST_F(BattleControls, AtABossWarningTheStageTrackFadesOutAndTheBossTrackFadesIn) {
  WaitForWave(1);
  LoadBossRound();
  driver().Seconds(1.05);  // the wave's start delay: the warning is up
  ASSERT_TRUE(Stage().warningPanel->activeSelf());
  EXPECT_EQ(Music().clip(), Game().stageBGM);
  // The stage track is still playing but already below full volume, so the fade out has begun with
  // the warning.
  EXPECT_LT(Music().volume(), 1);
  driver().Seconds(0.5);
  EXPECT_EQ(Music().clip(), Game().BossBGM);
  EXPECT_TRUE(Music().isPlaying());
  // This is 1.55 s after the load. The tracks have been swapped and the boss track has only just
  // begun to rise, and 1.05 s later it must be at full volume.
  EXPECT_LT(Music().volume(), 0.2f);
  driver().Seconds(1.05);
  EXPECT_FLOAT_EQ(Music().volume(), 1);

  // The boss's death brings the stage track back the same way.
  std::vector<game::Boss1*> bosses;
  // The boss comes some time after its warning, so the scene is searched after each frame for up
  // to five seconds.
  for (int i = 0; i < 5 * 60 && bosses.empty(); ++i) {
    driver().Frames(1);
    bosses = driver().world().FindObjectsOfType<game::Boss1>();
  }
  ASSERT_EQ(bosses.size(), 1u);
  EXPECT_EQ(Music().clip(), Game().BossBGM);
  bosses[0]->TakeDamage(bosses[0]->currentHp + 1);
  // One change, fading out and back in, is finished within 1.6 s.
  driver().Seconds(1.6);
  EXPECT_EQ(Music().clip(), Game().stageBGM);
  EXPECT_FLOAT_EQ(Music().volume(), 1);
}

TEST_F(BattleControls, TheTurretsFallBringsTheStageTrackBack) {
  // True asks for the boss track and false for the stage track.
  Game().BGMChange(true);
  driver().Seconds(1.6);
  ASSERT_EQ(Music().clip(), Game().BossBGM);
  game::Player& turret = *Game().playerScript;
  turret.TakeDamage(turret.currentHp + 1);
  driver().Seconds(1.6);
  EXPECT_EQ(Music().clip(), Game().stageBGM);
}

TEST_F(BattleControls, MovingTheSliderDuringAChangeStillEndsAtTheVolumeReadWhenItBegan) {
  Game().bgmVolumeSlider->SetValue(0.8f);
  Game().BGMChange(true);
  driver().Seconds(0.7);
  // At 0.7 s the swap is over and the new track is still rising. The change read its goal of 0.8
  // when it began, so this move alters the stored setting but not where the fade ends.
  Game().bgmVolumeSlider->SetValue(0.2f);
  driver().Seconds(1);
  EXPECT_FLOAT_EQ(Music().volume(), 0.8f);
  EXPECT_NEAR(Store().GetFloat("BGMVolume", -1), 0.2f, 1e-6f) << "the setting is what the player chose";
}

TEST_F(BattleControls, AChangeToTheTrackThatPlaysRestartsItFromItsStart) {
  driver().Seconds(2);
  // The track must have played for a while first, or the small playback time at the end would not
  // show a restart.
  ASSERT_GT(Music().playbackTime(), 1.5);
  Game().BGMChange(false);
  // The swap comes after about half a second, so the restarted track has played for only some
  // hundredths of a second by now.
  driver().Seconds(0.55);
  EXPECT_EQ(Music().clip(), Game().stageBGM);
  EXPECT_LT(Music().playbackTime(), 0.1);
}

// ---- Fever ----

TEST_F(BattleControls, AGaugeGainOfExactlyTheRestStartsTheFeverWhichAutoMergesForItsTime) {
  game::MergeItemManager& board = *game::MergeItemManager::instance;
  ASSERT_FALSE(board.autoMergeEnabled);
  // Stopping one short of the maximum and then adding exactly one tests the limit itself: reaching
  // the maximum is enough, and it need not be passed. The slider shows the ratio, so with a
  // maximum of 15 it would stand at 14 / 15 = 0.933.
  Game().AddFeverSliderValue(Game().maxFeverValue - 1);
  EXPECT_FALSE(Game().isFever);
  EXPECT_NEAR(Game().feverSlider->value(), (Game().maxFeverValue - 1) / Game().maxFeverValue, 1e-5f);
  Game().AddFeverSliderValue(1);
  EXPECT_TRUE(Game().isFever);
  EXPECT_TRUE(board.autoMergeEnabled);

  Game().AddFeverSliderValue(5);
  EXPECT_FLOAT_EQ(Game().currentFeverValue, Game().maxFeverValue) << "gains during the fever are ignored";
  driver().Seconds(Game().feverTime / 2);
  EXPECT_NEAR(Game().feverSlider->value(), 0.5f, 0.02f) << "the gauge drains over the fever";
  // The extra 0.05 s covers the last frame, as the fever can end only on a frame.
  driver().Seconds(Game().feverTime / 2 + 0.05);
  EXPECT_FALSE(Game().isFever);
  EXPECT_FALSE(board.autoMergeEnabled);
  EXPECT_FLOAT_EQ(Game().currentFeverValue, 0);
  EXPECT_FLOAT_EQ(Game().feverSlider->value(), 0);
}

TEST_F(BattleControls, AFeverLeavesAnAutoMergeThePlayerHadSwitchedOnRunning) {
  game::MergeItemManager& board = *game::MergeItemManager::instance;
  // Auto merge is already on when the fever starts, so the end of the fever must restore the
  // earlier state and not simply switch it off.
  board.ToggleAutoMerge();
  Game().FeverStart();
  driver().Seconds(Game().feverTime + 0.1);
  EXPECT_FALSE(Game().isFever);
  EXPECT_TRUE(board.autoMergeEnabled);
}

TEST_F(BattleControls, EveryMergeThePlayerMakesFillsTheGaugeByOne) {
  // Two equal items side by side, merged by a drag.
  game::MergeItemManager& board = *game::MergeItemManager::instance;
  for (int i = 0; i < 2; ++i) board.SpawnMergeItem();
  driver().Seconds(1);
  std::vector<game::MergeItem*> items;
  // The list can hold handles whose item is gone, so only live ones are collected.
  for (const auto& handle : board.mergeItemList)
    if (game::MergeItem::Live(handle.get())) items.push_back(handle.get());
  ASSERT_EQ(items.size(), 2u);
  // The two spawned items may differ, and they merge only if type and level agree, so both are
  // copied from the first to the second.
  items[1]->mergeItemType = items[0]->mergeItemType;
  items[1]->level = items[0]->level;
  const auto at = [&](const game::MergeItem& item) {
    // Items live in world space while the drag needs screen points. The depth is dropped.
    const glm::vec3 s = Game().canvas->WorldToScreen(item.transform().position());
    return glm::vec2(s.x, s.y);
  };
  driver().Drag(at(*items[1]), at(*items[0]));
  driver().Frames(2);
  // The gauge stands at exactly 1, so spawning the two items added nothing to it.
  EXPECT_FLOAT_EQ(Game().currentFeverValue, 1);
}

TEST(FeverTable, AGaugeOrFeverOfZeroOrAnUnknownKeyIsALoadErrorNamingTheFile) {
  TempFolder folder("md-fever");
  // The four texts cover a gauge of zero, a negative time, a missing key and an unknown one.
  for (const char* text : {R"({"maxFeverValue": 0, "feverTime": 10})", R"({"maxFeverValue": 15, "feverTime": -1})",
                           R"({"maxFeverValue": 15})", R"({"maxFeverValue": 15, "feverTime": 10, "speed": 2})"}) {
    folder.Write("fever.json", text);
    try {
      game::FeverTable::Load(folder.path() / "fever.json");
      // This is reached only when Load does not throw. It records the failure without ending the
      // loop, so the remaining texts are still tried.
      ADD_FAILURE() << "accepted " << text;
    } catch (const engine::LoadError& e) {
      EXPECT_THAT(e.what(), HasSubstr("fever.json")) << text;
    }
  }
}

TEST(FeverTable, AGaugeOfZeroStopsTheBattleSceneFromLoadingNamingTheFile) {
  TempFolder folder("md-fever-data");
  // The whole data folder is copied and only fever.json is replaced, so the load can fail for no
  // other reason and the source data stays unchanged.
  fs::copy(HeadlessDriver::SourceDataDir(), folder.path() / "data", fs::copy_options::recursive);
  folder.Write("data/fever.json", R"({"maxFeverValue": 0, "feverTime": 10})");
  DriverOptions options;
  options.dataDir = folder.path() / "data";
  // The driver is built outside the try block, so the error caught below can come only from
  // loading the scene.
  HeadlessDriver driver(options);
  game::RegisterGameScenes(driver.world());
  try {
    driver.LoadScene(game::kBattleSceneName);
    ADD_FAILURE() << "the scene loaded";
  } catch (const engine::LoadError& e) {
    EXPECT_THAT(e.what(), HasSubstr("fever.json"));
    EXPECT_THAT(e.what(), HasSubstr("maxFeverValue"));
  }
}

TEST(FeverTable, TheAuthoredFeverIsAccepted) {
  const game::FeverTable table = game::FeverTable::Load(HeadlessDriver::SourceDataDir() / "fever.json");
  EXPECT_GT(table.maxFeverValue, 0);
  EXPECT_GT(table.feverTime, 0);
}

// ---- Help panels ----

TEST_F(BattleControls, TheRetryPanelOpensAtTheFirstFallOnlyAndHoldsTheBattleUntilClosed) {
  WaitForWave(1);
  game::Player& turret = *Game().playerScript;
  turret.TakeDamage(turret.currentHp + 1);
  ASSERT_TRUE(driver().IsActive("Canvas/RetryGuidePanel"));
  EXPECT_TRUE(game::GuideManager::instance->isGuidePanel);

  CloseHelpPanel(driver(), "Canvas/RetryGuidePanel");
  EXPECT_FALSE(driver().IsActive("Canvas/RetryGuidePanel"));
  EXPECT_FALSE(game::GuideManager::instance->isGuidePanel);

  // The first fall refilled the hp, so currentHp is read anew here and the turret falls a second
  // time.
  turret.TakeDamage(turret.currentHp + 1);
  EXPECT_FALSE(driver().IsActive("Canvas/RetryGuidePanel")) << "once per run";
  EXPECT_FALSE(game::GuideManager::instance->isGuidePanel);
}

TEST_F(BattleControls, WhileAHelpPanelIsOpenEnemiesHoldAndTheTurretHoldsItsFire) {
  WaitForWave(1);
  Game().TipGuidePanelActive();
  ASSERT_TRUE(driver().IsActive("Canvas/TipGuidePanel"));
  game::Enemy& enemy = *Stage().spawnedEnemies.front();
  const float z = enemy.transform().position().z;
  const float hp = enemy.currentHp;
  // At two units a second the enemy would walk six units in this time, so an unchanged z cannot be
  // chance.
  driver().Seconds(3);
  EXPECT_FLOAT_EQ(enemy.transform().position().z, z);
  EXPECT_FLOAT_EQ(enemy.currentHp, hp);

  game::GuideManager::instance->GuideFalse();
  driver().Seconds(0.5);
  EXPECT_LT(enemy.transform().position().z, z);
}

TEST_F(BattleControls, TheBossPanelOpensTwoSecondsAfterTheFirstBossWarningOnly) {
  WaitForWave(1);
  LoadBossRound();
  driver().Seconds(1.05);
  ASSERT_TRUE(Stage().warningPanel->activeSelf());
  // The warning comes about 1 s after the load, so this point is some 1.95 s after it and the next
  // one about 2.1 s. The two checks enclose the two-second mark.
  driver().Seconds(1.9);
  EXPECT_FALSE(driver().IsActive("Canvas/BossGuidePanel"));
  driver().Seconds(0.15);
  EXPECT_TRUE(driver().IsActive("Canvas/BossGuidePanel"));
  EXPECT_TRUE(game::GuideManager::instance->isGuidePanel);
  game::GuideManager::instance->GuideFalse();
  // The guide flag and the panel's visibility are reset separately, so that the check after the
  // second warning starts with both off.
  Game().bossGuidePanel->SetActive(false);

  Stage().LoadStage(1, 1);
  // The panel would be due about 3 s after the load, 1 s for the warning and 2 s more, so 3.5 s is
  // long enough to see that it stays shut.
  driver().Seconds(3.5);
  EXPECT_FALSE(driver().IsActive("Canvas/BossGuidePanel")) << "once per run";
  EXPECT_FALSE(game::GuideManager::instance->isGuidePanel);
}

TEST_F(BattleControls, EachHelpPanelOpensOncePerRun) {
  const struct {
    // A pointer to the member function lets one loop run the same steps for each panel.
    void (GameManager::*open)();
    const char* path;
  } panels[] = {{&GameManager::RetryGuidePanelActive, "Canvas/RetryGuidePanel"},
                {&GameManager::BossGuidePanelActive, "Canvas/BossGuidePanel"},
                {&GameManager::TipGuidePanelActive, "Canvas/TipGuidePanel"}};
  for (const auto& panel : panels) {
    (Game().*panel.open)();
    ASSERT_TRUE(driver().IsActive(panel.path)) << panel.path;
    EXPECT_TRUE(game::GuideManager::instance->isGuidePanel);
    // The panel is closed by hand and the flag released, so the second call meets the same state
    // as the first and only its memory of having opened can stop it.
    driver().Get(panel.path).SetActive(false);
    game::GuideManager::instance->GuideFalse();
    (Game().*panel.open)();
    EXPECT_FALSE(driver().IsActive(panel.path)) << panel.path;
    EXPECT_FALSE(game::GuideManager::instance->isGuidePanel) << panel.path;
  }
}

}  // namespace
}  // namespace test
