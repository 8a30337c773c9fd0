// Stages and rounds on the real battle scene: what the chapter text shows, what the save holds after each round
// change, the fall back to a locked round and the retry, infinite mode, stage clears, and bad wave files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/battle/Boss1.h"
#include "game/battle/Enemy.h"
#include "game/battle/GoldManager.h"
#include "game/battle/Player.h"
#include "game/game_flow/GameManager.h"
#include "game/game_flow/StageManager.h"
#include "game/merge_board/MergeItem.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/save/SaveManager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "game/tutorial/GuideManager.h"
#include "support/HeadlessDriver.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using game::StageManager;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kChapter = "Canvas/HUD/CurrentStageText";
// Log fragments serve as counters here: WaitForWave counts one kWaveCreated per finished wave, and
// Logged(kSaved) one per save written. Changing the wording of those log lines makes the waits run
// out.
constexpr const char* kWaveCreated = "생성 완료 (무한보정";
constexpr const char* kSaved = "✅ 저장 완료: 슬롯";

std::string SaveText(int stage, int round) {
  return nlohmann::json{{"currentStage", stage}, {"currentRound", round}}.dump();
}

// A battle scene that begins from a save (or none) at its first frame.
class StageFlow : public ::testing::Test {
 protected:
  // No save file: a new game.
  StageFlow() : StageFlow(std::string()) {}
  // The order matters: the save has to be on disk before the driver is built from its options, and
  // the scenes registered before one is loaded. The single frame at the end reads the save and
  // loads the stage, so a test body starts with the chapter text set and the wave still to come.
  explicit StageFlow(const std::string& saveText) : saves_(std::make_unique<TempFolder>("md-stage-save")) {
    if (!saveText.empty()) saves_->Write(game::SaveManager::kFileName, saveText);
    DriverOptions options;
    options.initialSaveDir = saveText.empty() ? fs::path() : saves_->path();
    driver_ = std::make_unique<HeadlessDriver>(options);
    game::RegisterGameScenes(driver_->world());
    driver_->LoadScene(game::kBattleSceneName);
    driver_->Frames(1);
  }

  HeadlessDriver& driver() { return *driver_; }
  static StageManager& Stage() { return *StageManager::instance; }
  static game::Player& Turret() { return *game::GameManager::instance->playerScript; }
  std::string Chapter() { return driver().Text(kChapter); }
  size_t Logged(std::string_view fragment) const { return driver_->log().Count(fragment); }
  // Looks at the object's own switch and not at its parents, and takes an empty handle as not
  // shown.
  bool Shown(const engine::Handle<engine::GameObject>& object) const { return object && object->activeSelf(); }

  // Steps until the wave routines have created `waves` waves since the start.
  void WaitForWave(size_t waves, double limit = 10) {
    // The count runs from the start of the test and not from the call, so a test passes 1, 2, 3 in
    // turn, and a wave already logged makes this return at once. A limit of 10 s is 600 frames.
    // The assertion is fatal to this helper alone; the test that called it runs on.
    for (int i = 0; i < int(limit * 60) && Logged(kWaveCreated) < waves; ++i) driver().Frames(1);
    ASSERT_GE(Logged(kWaveCreated), waves) << "no wave came within " << limit << " s";
  }
  // Ends the running wave the way the turret does, through each enemy's damage.
  void KillWave() {
    // A copy of the list, because deaths change the manager while the loop runs: the last one can
    // start the next round from inside its own TakeDamage. An enemy already gone gives a null
    // handle and is skipped; currentHp + 1 is more than the enemy has left, whatever its health.
    const auto wave = Stage().spawnedEnemies;
    ASSERT_FALSE(wave.empty()) << "no wave is running";
    for (const auto& handle : wave)
      if (game::Enemy* enemy = handle.get()) enemy->TakeDamage(enemy->currentHp + 1);
  }

  fs::path SavePath() const { return game::SaveManager::instance->filePath(); }
  // Reads the file afresh at each call. ordered_json keeps the keys in the order they were
  // written, which one test compares; a missing or empty file makes parse throw.
  nlohmann::ordered_json SavedJson() const {
    std::ifstream in(SavePath());
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::ordered_json::parse(text.str());
  }
  // A wave file in the scene's own copy of the data.
  void WriteWave(const std::string& name, const std::string& text) {
    // Replaces a file of the same name. The temporary stream is flushed and closed at the end of
    // the statement, so a LoadStage right after it reads the whole text.
    std::ofstream(driver().dataDir() / "Resources" / "Stages" / (name + ".json")) << text;
  }

  // Members are destroyed in reverse order, so the driver is gone before the folder its save came
  // from.
  std::unique_ptr<TempFolder> saves_;
  std::unique_ptr<HeadlessDriver> driver_;
};

TEST_F(StageFlow, ANewGameShowsChapterOneOneAndItsWaveComes) {
  EXPECT_EQ(Chapter(), "CHAPTER 1-1");
  EXPECT_TRUE(driver().log().Contains("[스테이지 1] 데이터 기반: 1 스테이지, 라운드 1"));
  EXPECT_TRUE(driver().log().Contains("Resources에서 s1r1.json 로드 완료"));
  EXPECT_FALSE(fs::exists(SavePath())) << "loading a stage writes no save";
  driver().Seconds(0.9);
  EXPECT_TRUE(Stage().spawnedEnemies.empty()) << "the wave waits a second before its effects";
  WaitForWave(1);
  EXPECT_EQ(Stage().spawnedEnemies.size(), 3u);
  EXPECT_EQ(Stage().enemys.size(), 3u);
  EXPECT_TRUE(driver().log().Contains("웨이브 1 생성 완료 (무한보정 HP x1.00, 공격력 x1.00)"));
  EXPECT_TRUE(driver().Errors().empty()) << driver().Errors().front();
}

TEST_F(StageFlow, TheRoundSliderMovesToEachRoundsMarkInHalfASecond) {
  auto& slider = *Stage().stageProgressSlider;
  // Halfway through the half second, a straight move to the first mark would read 0.081, since
  // 0.162 x 0.25 / 0.5 = 0.081. The wide bounds just ask that the slider is under way and not yet
  // there.
  driver().Seconds(0.25);
  EXPECT_GT(slider.value(), 0.05f);
  EXPECT_LT(slider.value(), 0.15f);
  driver().Seconds(0.3);
  EXPECT_FLOAT_EQ(slider.value(), 0.162f);
  WaitForWave(1);
  KillWave();
  driver().Seconds(0.6);
  EXPECT_FLOAT_EQ(slider.value(), 0.37f);
  Stage().currentRound = 9;
  Stage().UpdateStageUI();
  driver().Seconds(0.6);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "rounds past the fifth aim at the end";
}

TEST_F(StageFlow, ClearingRoundOneShowsChapterOneTwoAndSavesRoundTwo) {
  WaitForWave(1);
  KillWave();
  EXPECT_EQ(Chapter(), "CHAPTER 1-2");
  EXPECT_TRUE(Shown(Stage().nextPanel));
  ASSERT_TRUE(fs::exists(SavePath()));
  const auto saved = SavedJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : saved.items()) keys.push_back(key);
  EXPECT_THAT(keys, ElementsAre("attackPower", "attackCooldown", "maxHp", "gold", "useGold", "currentStage",
                                "currentRound", "fieldItems", "equippedSlots"));
  EXPECT_EQ(saved["currentStage"], 1);
  EXPECT_EQ(saved["currentRound"], 2);
  // The gold of the last kills is credited 0.8 s after them, after the save.
  EXPECT_EQ(saved["gold"], 50);
  // The credit changes the gold in memory; the file keeps the 50 it was written with.
  driver().Seconds(1);
  EXPECT_GT(game::GoldManager::instance->currentGold, 50);
  EXPECT_EQ(SavedJson()["gold"], 50);
  EXPECT_TRUE(driver().log().Contains("Resources에서 s1r2.json 로드 완료"));
  WaitForWave(2);
  EXPECT_TRUE(driver().log().Contains("웨이브 2 생성 완료"));
}

// The template in the factory carries the unscaled values, so each enemy is compared with the
// template of its own kind. 33 gold over 4 enemies gives 8 each, and the remainder of 1 is not
// handed out.
TEST_F(StageFlow, EachEnemyGetsTheRoundsFactorsAndAnEvenShareOfItsGold) {
  // Round 2 of stage 1: HP x1.08, attack x1.04, 33 gold over four enemies.
  WaitForWave(1);
  KillWave();
  WaitForWave(2);
  const auto& templates = Stage().factory->enemyTemplates;
  for (const auto& handle : Stage().spawnedEnemies) {
    const game::Enemy& enemy = *handle;
    const game::Enemy* authored = nullptr;
    for (const auto& t : templates)
      if (t.type == enemy.enemyType) authored = t.templateObject->GetComponent<game::Enemy>();
    ASSERT_NE(authored, nullptr);
    EXPECT_FLOAT_EQ(enemy.maxHp, authored->maxHp * 1.08f);
    EXPECT_FLOAT_EQ(enemy.currentHp, enemy.maxHp);
    EXPECT_FLOAT_EQ(enemy.attackPower, authored->attackPower * 1.04f);
    EXPECT_EQ(enemy.goldReward, 8);
  }
}

// The share is monsterGold / entries in whole numbers, raised to 1 if it would be 0: 10 / 3 gives
// 3, 2 / 5 gives 0 and so 1, 6 / 2 gives 3.
struct GoldCase {
  const char* name;
  int monsterGold;
  int entries;
  int each;
};

class GoldSplit : public StageFlow, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(GoldSplit, TheWavesGoldIsSplitEvenlyAtLeastOneEach) {
  const GoldCase& c = GetParam();
  nlohmann::json wave{{"enemies", nlohmann::json::array()}};
  for (int i = 0; i < c.entries; ++i)
    wave["enemies"].push_back({{"enemyType", 5}, {"position", {{"x", -2 + i}, {"y", 0}}}});
  WriteWave("gold_split", wave.dump());
  WaitForWave(1);  // a wave routine is never stopped: let the first one finish before the stage reloads
  // Both factors are 1, leaving gold as the one thing that varies. The edit is made in memory and
  // takes effect with the LoadStage below.
  Stage().stageDataList[0].roundData[0] = {"gold_split", 1, 1, c.monsterGold};
  Stage().LoadStage(1, 1);
  driver().Seconds(1.7);
  ASSERT_EQ(Stage().spawnedEnemies.size(), size_t(c.entries));
  for (const auto& handle : Stage().spawnedEnemies) EXPECT_EQ(handle->goldReward, c.each);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldSplit,
                         ::testing::Values(GoldCase{"TenOverThree", 10, 3, 3}, GoldCase{"TwoOverFive", 2, 5, 1},
                                           GoldCase{"SixOverTwo", 6, 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

class SavedRoundFour : public StageFlow {
 protected:
  SavedRoundFour() : StageFlow(SaveText(1, 4)) {}
};

// The waits bracket two moments counted from the fall: 1.45 s and 1.55 s enclose the start of the
// replay at 1.5 s, and 2.9 s and 3.05 s enclose the retry button at 3 s.
TEST_F(SavedRoundFour, AFallSavesRoundThreeReplaysItAfterADelayAndShowsTheRetryButtonLater) {
  EXPECT_EQ(Chapter(), "CHAPTER 1-4");
  EXPECT_FALSE(Shown(Stage().retryButtonPanel)) << "hidden at the first frame";
  WaitForWave(1);
  Turret().TakeDamage(Turret().currentHp + 1);
  EXPECT_TRUE(Shown(Stage().failPanel));
  EXPECT_EQ(Stage().lockedRound, 3);
  EXPECT_TRUE(Stage().spawnedEnemies.empty()) << "the fall drops the wave";
  EXPECT_EQ(SavedJson()["currentRound"], 3) << "saved at once";
  EXPECT_EQ(Logged(kSaved), 1u);
  EXPECT_TRUE(driver().log().Contains("실패! 1-3 라운드로 고정 반복 시작 (딜레이 후 스폰)"));
  EXPECT_EQ(Chapter(), "CHAPTER 1-4") << "the chapter changes when the replay starts";

  driver().Seconds(1.45);
  EXPECT_FALSE(driver().log().Contains("Resources에서 s1r3.json 로드 완료"));
  driver().Seconds(0.1);
  EXPECT_TRUE(driver().log().Contains("Resources에서 s1r3.json 로드 완료"));
  EXPECT_EQ(Chapter(), "CHAPTER 1-3");
  EXPECT_EQ(Logged(kSaved), 2u) << "saved again when the replay starts";
  EXPECT_EQ(SavedJson()["currentRound"], 3);
  EXPECT_TRUE(Shown(Stage().failPanel)) << "the fail banner is up as the replay starts";

  driver().Seconds(1.35);  // 2.9 s after the fall
  EXPECT_FALSE(Shown(Stage().retryButtonPanel));
  driver().Seconds(0.15);
  EXPECT_TRUE(Shown(Stage().retryButtonPanel));
  EXPECT_FALSE(Shown(Stage().failPanel)) << "the fail banner has left the replayed round's spawn line";
}

// Wave 1 is round 4 before the fall and wave 2 the replay of round 3, so the two clears wait for
// waves 3 and 4, and each leaves round 3 in place.
TEST_F(SavedRoundFour, TheLockedRoundRepeatsAtEachClearUntilTheRetryPlaysTheNextRound) {
  WaitForWave(1);
  Turret().TakeDamage(Turret().currentHp + 1);
  WaitForWave(2);
  for (int clear = 1; clear <= 2; ++clear) {
    KillWave();
    EXPECT_EQ(Chapter(), "CHAPTER 1-3");
    EXPECT_EQ(SavedJson()["currentRound"], 3);
    EXPECT_FALSE(Shown(Stage().nextPanel)) << "a locked round's clear shows nothing";
    WaitForWave(2 + size_t(clear));
  }
  EXPECT_EQ(Logged(kSaved), 4u) << "fall, replay, and each of the two clears";

  // The retry help panel that opened at the fall is closed first, as a player would.
  game::GameManager::instance->retryGuidePanel->SetActive(false);
  game::GuideManager::instance->isGuidePanel = false;
  driver().Seconds(3);
  ASSERT_TRUE(Shown(Stage().retryButtonPanel));
  // Brought down to 7 so that full health after the tap can be credited to the retry.
  Turret().currentHp = 7;
  const auto& button = Stage().retryButton->gameObject();
  // The tap goes through the screen at the button's own position, so anything lying over the
  // button would take it; this is why the help panel is closed above.
  const glm::vec3 screen = game::GameManager::instance->canvas->WorldToScreen(button.transform().position());
  driver().Tap(glm::vec2(screen.x, screen.y));
  EXPECT_TRUE(driver().log().Contains("다시 도전 버튼 클릭 — 다음 라운드 도전 가능!"));
  EXPECT_EQ(Chapter(), "CHAPTER 1-4");
  EXPECT_EQ(Stage().lockedRound, 0);
  EXPECT_FALSE(Shown(Stage().failPanel));
  EXPECT_FALSE(Shown(Stage().retryButtonPanel));
  EXPECT_FLOAT_EQ(Turret().currentHp, Turret().maxHp);
  EXPECT_EQ(SavedJson()["currentRound"], 4);
  EXPECT_TRUE(Stage().spawnedEnemies.empty()) << "the replayed wave was dropped";
}

// Going one round back from 1 would give 0, which means no lock, so the lock stays at 1.
TEST_F(StageFlow, AFallInRoundOneReplaysRoundOne) {
  WaitForWave(1);
  Turret().TakeDamage(Turret().currentHp + 1);
  EXPECT_EQ(Stage().lockedRound, 1);
  EXPECT_EQ(SavedJson()["currentRound"], 1);
  driver().Seconds(1.6);
  EXPECT_EQ(Chapter(), "CHAPTER 1-1");
  EXPECT_EQ(Logged("Resources에서 s1r1.json 로드 완료"), 2u);
}

// s1r1 is loaded four times: at the start, by LoadStage, by the replay after the fall and by the
// retry. The retry moves to locked round + 1 = 2, and with one round in the list the last wave is
// used again while the text counts on. Its clear ends the stage because 2 is past the list.
TEST_F(StageFlow, AFallAndRetryInAOneRoundStagePlaysItsWaveUnderRoundTwoAndItsClearEndsTheStage) {
  WaitForWave(1);
  Stage().stageDataList[0].roundData.resize(1);
  Stage().LoadStage(1, 1);
  WaitForWave(2);
  Turret().TakeDamage(Turret().currentHp + 1);
  WaitForWave(3);
  Stage().RetryStage();
  EXPECT_EQ(Chapter(), "CHAPTER 1-2");
  EXPECT_EQ(Logged("Resources에서 s1r1.json 로드 완료"), 4u);
  WaitForWave(4);
  KillWave();
  EXPECT_TRUE(driver().log().Contains("스테이지 1 클리어!"));
}

class SavedLastRound : public StageFlow {
 protected:
  SavedLastRound() : StageFlow(SaveText(1, 5)) {}
};

// 1.95 s and 2.05 s enclose the change at 2 s. Since nothing saves on the way, the file still says
// 1-5 while the screen shows 2-1.
TEST_F(SavedLastRound, ClearingTheLastRoundShowsTheClearPanelAndLoadsTheNextStageTwoSecondsLaterWithoutASave) {
  const std::string before = SavedJson().dump();
  WaitForWave(1);
  KillWave();
  EXPECT_TRUE(driver().log().Contains("스테이지 1 클리어!"));
  EXPECT_TRUE(Shown(Stage().clearPanel));
  EXPECT_EQ(Chapter(), "CHAPTER 1-5");
  driver().Seconds(1.95);
  EXPECT_EQ(Chapter(), "CHAPTER 1-5");
  driver().Seconds(0.1);
  EXPECT_EQ(Chapter(), "CHAPTER 2-1");
  EXPECT_FALSE(Shown(Stage().clearPanel));
  EXPECT_TRUE(driver().log().Contains("[스테이지 2] 데이터 기반: 2 스테이지, 라운드 1"));
  EXPECT_EQ(SavedJson().dump(), before) << "neither the clear nor the stage load saves";
  EXPECT_EQ(Logged(kSaved), 0u);
}

class SavedPastTheLastStage : public StageFlow {
 protected:
  SavedPastTheLastStage() : StageFlow(SaveText(23, 1)) {}
};

// Stage 23 is 3 past the 20 in the list, so the data of stage 20 is played with HP x (1 + 0.1 x 3)
// = 1.30 and attack x (1 + 0.7 x 3) = 3.10, on top of the round's own factors. The chapter text
// keeps the real number.
TEST_F(SavedPastTheLastStage, InfiniteModeReplaysTheLastStageWithStrongerEnemies) {
  ASSERT_EQ(Stage().stageDataList.size(), 20u);
  EXPECT_EQ(Chapter(), "CHAPTER 23-1");
  EXPECT_TRUE(driver().log().Contains("💥 [무한 모드] 마지막 스테이지 이후 3단계 누적 강화 진행 중!"));
  EXPECT_TRUE(driver().log().Contains("[스테이지 23] 데이터 기반: 20 스테이지, 라운드 1"));
  WaitForWave(1);
  EXPECT_TRUE(driver().log().Contains("웨이브 1 생성 완료 (무한보정 HP x1.30, 공격력 x3.10)"));
  const game::RoundStatData& round = Stage().stageDataList.back().roundData.front();
  ASSERT_FALSE(Stage().spawnedEnemies.empty());
  for (const auto& handle : Stage().spawnedEnemies) {
    const game::Enemy* authored = nullptr;
    for (const auto& t : Stage().factory->enemyTemplates)
      if (t.type == handle->enemyType) authored = t.templateObject->GetComponent<game::Enemy>();
    ASSERT_NE(authored, nullptr);
    EXPECT_FLOAT_EQ(handle->maxHp, authored->maxHp * (round.monsterHpMultiplier * (1 + 0.1f * 3)));
    EXPECT_FLOAT_EQ(handle->attackPower, authored->attackPower * (round.monsterMultiplier * (1 + 0.7f * 3)));
  }
}

class SavedBelowOne : public StageFlow {
 protected:
  SavedBelowOne() : StageFlow(SaveText(0, -2)) {}
};

// Both numbers are raised to 1 separately: stage 0 and round -2 give 1-1.
TEST_F(SavedBelowOne, IsReadAsStageOneRoundOne) {
  EXPECT_EQ(Chapter(), "CHAPTER 1-1");
  EXPECT_TRUE(driver().log().Contains("Resources에서 s1r1.json 로드 완료"));
}

class SavedBeyondTheRounds : public StageFlow {
 protected:
  SavedBeyondTheRounds() : StageFlow(SaveText(2, 8)) {}
};

// Stage 2 has five rounds, so round 8 takes the wave of the fifth while the number 8 is kept in
// the text. The clear is measured against the number, which is past the end, so the stage is over
// and no round 9 follows.
TEST_F(SavedBeyondTheRounds, PlaysTheLastRoundsWaveUnderTheSavedNumberAndItsClearEndsTheStage) {
  EXPECT_EQ(Chapter(), "CHAPTER 2-8");
  EXPECT_TRUE(driver().log().Contains("Resources에서 s2r5.json 로드 완료"));
  WaitForWave(1);
  KillWave();
  EXPECT_TRUE(driver().log().Contains("스테이지 2 클리어!"));
}

// The expected state after loading stage: which slots are shown, whether the lock is still there,
// and bossSprite, true where the icon is the boss's and false where it is the medium boss's.
struct GateCase {
  int stage;
  bool slot3, slot4, slot5, slot6, lock, bossSprite;
};

class StageGates : public StageFlow, public ::testing::WithParamInterface<GateCase> {};

TEST_P(StageGates, SlotsAppearFromStagesFourSevenElevenAndFifteenAndTheLockGoesAtEleven) {
  const GateCase& c = GetParam();
  Stage().LoadStage(c.stage, 1);
  EXPECT_EQ(Shown(Stage().skillSlot3), c.slot3);
  EXPECT_EQ(Shown(Stage().skillSlot4), c.slot4);
  EXPECT_EQ(Shown(Stage().skillSlot5), c.slot5);
  EXPECT_EQ(Shown(Stage().skillSlot6), c.slot6);
  EXPECT_EQ(Shown(Stage().autoLock), c.lock);
  EXPECT_EQ(Stage().bossIcon->sprite, c.bossSprite ? Stage().bossIconSprite : Stage().mediumBossIconSprite);
}

// The stages stand on both sides of each step: 3 and 4, 6 and 7, 10 and 11, 14 and 15. 5, 10 and
// 15 are the ones with the boss icon, and 4, 6, 11 and 14 show that their neighbours do not have
// it.
INSTANTIATE_TEST_SUITE_P(Stages, StageGates,
                         ::testing::Values(GateCase{1, false, false, false, false, true, false},
                                           GateCase{3, false, false, false, false, true, false},
                                           GateCase{4, true, false, false, false, true, false},
                                           GateCase{5, true, false, false, false, true, true},
                                           GateCase{6, true, false, false, false, true, false},
                                           GateCase{7, true, true, false, false, true, false},
                                           GateCase{10, true, true, false, false, true, true},
                                           GateCase{11, true, true, true, false, false, false},
                                           GateCase{14, true, true, true, false, false, false},
                                           GateCase{15, true, true, true, true, false, true}),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

TEST_F(StageFlow, TheLockCoversTheAutoMergeButtonUntilStageEleven) {
  const engine::GameObject& lock = *Stage().autoLock;
  ASSERT_TRUE(lock.activeSelf());
  // One point serves both taps. It is worked out while the lock is up; at stage 11 the same spot
  // reaches the button underneath.
  const glm::vec3 screen = game::GameManager::instance->canvas->WorldToScreen(lock.transform().position());
  driver().Tap(glm::vec2(screen.x, screen.y));
  EXPECT_FALSE(driver().log().Contains("자동 병합 활성화됨"));
  Stage().LoadStage(11, 1);
  driver().Tap(glm::vec2(screen.x, screen.y));
  EXPECT_TRUE(driver().log().Contains("자동 병합 활성화됨"));
}

// Kind 3 is the boss entry and kind 5 an ordinary one; they start at depths 20 and 60. The waits
// after LoadStage add up to 3.35 s, with no enemy yet, and then 3.45 s, with both.
TEST_F(StageFlow, ABossEntryWarnsAndHoldsTheWaveTwoSecondsAndStandsNearer) {
  WriteWave("boss_wave", R"({"enemies": [{"enemyType": 3, "position": {"x": 0, "y": 0}},
                                          {"enemyType": 5, "position": {"x": 1, "y": 0}}]})");
  WaitForWave(1);
  Stage().stageDataList[0].roundData[0].savepath = "Assets/Resources/Stages/boss_wave.json";
  Stage().LoadStage(1, 1);
  EXPECT_TRUE(driver().log().Contains("Resources에서 boss_wave.json 로드 완료")) << "folders and extension ignored";
  driver().Seconds(1.05);
  EXPECT_TRUE(Shown(Stage().warningPanel));
  driver().Seconds(3.4 - 1.05 - 0.05);
  EXPECT_TRUE(Stage().spawnedEnemies.empty()) << "the boss's warning holds the wave two seconds";
  driver().Seconds(0.1);
  ASSERT_EQ(Stage().spawnedEnemies.size(), 2u);
  // They have walked a few frames since.
  EXPECT_NEAR(Stage().spawnedEnemies[0]->transform().position().z, 20, 0.2f);
  EXPECT_FLOAT_EQ(Stage().spawnedEnemies[0]->transform().position().y, 1.5f);
  EXPECT_NEAR(Stage().spawnedEnemies[1]->transform().position().z, 60, 0.2f);
}

// A broken file and a missing one are logged with different texts, but both leave the round
// without enemies. The round number moves on all the same, and for the broken file the test also
// finds it saved.
TEST_F(StageFlow, AMissingOrBrokenWaveFileStartsNoWaveAndTheRoundWaits) {
  WriteWave("broken_wave", "{\"enemies\": [ {\"enemyType\": ");
  Stage().stageDataList[0].roundData[1].savepath = "broken_wave";
  Stage().stageDataList[0].roundData[2].savepath = "no_such_wave";
  WaitForWave(1);
  KillWave();  // into round 2, whose file does not parse: inside the last enemy's death step
  EXPECT_EQ(Chapter(), "CHAPTER 1-2");
  EXPECT_TRUE(driver().log().Contains("Resources의 스테이지 데이터를 읽을 수 없어 웨이브를 건너뜁니다: broken_wave"));
  EXPECT_EQ(SavedJson()["currentRound"], 2);
  driver().Seconds(3);
  EXPECT_TRUE(Stage().spawnedEnemies.empty());
  EXPECT_EQ(Chapter(), "CHAPTER 1-2") << "with no wave the round never ends";
  // No fall came before, so the retry steps on from the current round, 2 to 3, whose file does not
  // exist.
  Stage().RetryStage();
  EXPECT_TRUE(driver().log().Contains("Resources에서 스테이지 데이터를 찾을 수 없습니다: no_such_wave"));
  EXPECT_EQ(Chapter(), "CHAPTER 1-3");
}

// An enemy walks only in depth, so its sideways offset is the nearest it comes: past the turret's aim range of 30
// and its own stop distance of 5 it is never shot and never attacks.
TEST_F(StageFlow, AWaveEntryNoEnemyCouldWalkOutOfIsNamedWhenTheWaveLoads) {
  // The entries lie around the limit of 30: 29.5 alone is within it, 31 is not, and (-24, 24) is
  // out although each number is below 30, since the distance is sqrt(24^2 + 24^2) = 33.9.
  ASSERT_EQ(Turret().searchRange(), 30);
  WriteWave("far_wave", R"({"enemies": [{"enemyType": 1, "position": {"x": 0, "y": 0}},
                                         {"enemyType": 1, "position": {"x": 31, "y": 0}},
                                         {"enemyType": 1, "position": {"x": 20, "y": -1.5}},
                                         {"enemyType": 1, "position": {"x": 0, "y": 29.5}},
                                         {"enemyType": 1, "position": {"x": -24, "y": 24}}]})");
  Stage().stageDataList[0].roundData[1].savepath = "far_wave";
  WaitForWave(1);
  EXPECT_EQ(Logged("닿지도 맞지도 않으므로"), 0u) << "the authored round 1 is playable";
  KillWave();
  const auto warnings = driver().log().Lines();
  std::vector<std::string> named;
  for (const auto& line : warnings)
    if (line.level == engine::LogLevel::Warning && line.text.find("닿지도 맞지도 않으므로") != std::string::npos)
      named.push_back(line.text);
  ASSERT_EQ(named.size(), 2u);
  EXPECT_THAT(named[0], HasSubstr("Stages/far_wave: enemies[1] (31, 0)"));
  EXPECT_THAT(named[1], HasSubstr("Stages/far_wave: enemies[4] (-24, 24)"));
}

// A number beyond a double in a later stage's wave once threw out of the first frame: no save read, no wave ever.
TEST(StageFlowBadNumbers, AWaveWithANumberBeyondADoubleIsTreatedAsMissingAndTheGameGoesOn) {
  // Built without the fixture, whose constructor would run the first frame before the data could
  // be changed. The data is copied first so that the source folder stays as it is.
  TempFolder data{"md-stage-data"};
  fs::copy(HeadlessDriver::SourceDataDir(), data.path(), fs::copy_options::recursive);
  std::ofstream(data.path() / "Resources" / "Stages" / "s7r3.json")
      << R"({"enemies": [{"enemyType": 1, "position": {"x": 1e400, "y": 0}}]})";
  TempFolder saves{"md-stage-save"};
  saves.Write(game::SaveManager::kFileName, SaveText(1, 2));
  DriverOptions options;
  options.dataDir = data.path();
  options.initialSaveDir = saves.path();
  HeadlessDriver driver(options);
  game::RegisterGameScenes(driver.world());
  driver.LoadScene(game::kBattleSceneName);
  driver.Frames(1);
  EXPECT_EQ(driver.Text(kChapter), "CHAPTER 1-2") << "the save was read";
  const auto errors = driver.Errors();
  // Exactly one error: the bad file is named at the start, and round 1-2, which does not use it,
  // is unaffected.
  ASSERT_EQ(errors.size(), 1u) << errors.front();
  EXPECT_THAT(errors[0], AllOf(HasSubstr("스테이지 7-3"), HasSubstr("Stages/s7r3"),
                               HasSubstr("key 'enemies[0].position.x': 1e400 is beyond the range of a number")));
  for (int i = 0; i < 600 && driver.log().Count(kWaveCreated) == 0; ++i) driver.Frames(1);
  EXPECT_EQ(driver.log().Count(kWaveCreated), 1u) << "round 2's wave comes";
}

// Four ways to a round without enemies: a kind that nothing can be made of, text that does not
// parse, an empty list and no file. CheckCampaignWaves returns how many rounds it found, logs one
// error for each in round order, and reads the files at the time of the call, so the changes count
// without a reload.
TEST_F(StageFlow, TheCampaignCheckNamesEveryRoundThatCouldNeverEnd) {
  EXPECT_EQ(Logged("❌ 스테이지"), 0u) << "the authored campaign is whole";
  WriteWave("s1r2", R"({"enemies": [{"enemyType": 42, "position": {"x": 0, "y": 0}}]})");
  WriteWave("s1r3", "not json");
  WriteWave("s1r4", R"({"enemies": []})");
  fs::remove(driver().dataDir() / "Resources" / "Stages" / "s1r5.json");
  driver().ClearLog();
  EXPECT_EQ(Stage().CheckCampaignWaves(), 4);
  const auto errors = driver().Errors();
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_THAT(errors[0], HasSubstr("스테이지 1-2 (savepath \"Stages/s1r2\""));
  EXPECT_THAT(errors[0], HasSubstr("만들 수 있는 적이 하나도 없어"));
  EXPECT_THAT(errors[1], HasSubstr("스테이지 1-3"));
  EXPECT_THAT(errors[1], HasSubstr("웨이브 파일을 읽을 수 없습니다"));
  EXPECT_THAT(errors[2], HasSubstr("스테이지 1-4"));
  EXPECT_THAT(errors[3], HasSubstr("스테이지 1-5"));
  EXPECT_THAT(errors[3], HasSubstr("웨이브 파일이 없습니다"));
}

TEST_F(StageFlow, AStageListEmptiedByHandIsReportedAtAFallAndNothingBreaks) {
  WaitForWave(1);
  Stage().stageDataList.clear();
  Turret().TakeDamage(Turret().currentHp + 1);
  EXPECT_TRUE(driver().log().Contains("⚠️ stageDataList가 비어 있습니다. 스테이지 데이터를 로드할 수 없습니다!"));
  EXPECT_FALSE(fs::exists(SavePath()));
  Stage().RetryStage();
  Stage().LoadStage(2, 1);
  // Outlasts the 1.5 s delay of a replay, so a routine started by the fall would run here with the
  // list still empty.
  driver().Seconds(2);
}

TEST_F(StageFlow, ARoundClearSavesTheFieldItemsInListOrderWithTheBoardsPriceAndNewGameStats) {
  game::MergeItemManager& board = *game::MergeItemManager::instance;
  // Builds an item from the template of its kind and appends it to mergeItemList by hand; the save
  // follows that list, so the order of the calls is the order in the file. The kind must be among
  // the board's templates, or there is nothing to copy.
  auto place = [&](game::MergeItemType kind, int level, glm::vec2 at) -> game::MergeItem& {
    const engine::GameObject* itemTemplate = nullptr;
    for (const auto& t : board.mergeItems)
      if (t->GetComponent<game::MergeItem>()->mergeItemType == kind) itemTemplate = t.get();
    engine::GameObject& copy = driver().world().Instantiate(*itemTemplate, &board.mergeField->gameObject());
    auto& item = *copy.GetComponent<game::MergeItem>();
    item.level = level;
    item.itemRect->SetAnchoredPosition(at);
    board.mergeItemList.emplace_back(&item);
    return item;
  };
  place(game::MergeItemType::HpHeal, 2, {-120, 40});
  game::MergeItem& gone = place(game::MergeItemType::Boom, 1, {0, 0});
  place(game::MergeItemType::AttakPower, 3, {200.5f, -75});
  // The list keeps its handle to this item, and the save has to skip it: two entries are written
  // out of three.
  driver().world().Destroy(gone.gameObject());
  board.useGold = 17;
  Turret().attackPower = 99;
  WaitForWave(1);
  KillWave();
  const auto saved = SavedJson();
  EXPECT_EQ(saved["useGold"], 17);
  EXPECT_EQ(saved["attackPower"], 10.0) << "the turret's own stats are never saved";
  ASSERT_EQ(saved["fieldItems"].size(), 2u) << "a destroyed item is left out";
  EXPECT_EQ(saved["fieldItems"][0], nlohmann::ordered_json::parse(R"({"itemType": 4, "level": 2, "posX": -120.0, "posY": 40.0})"));
  EXPECT_EQ(saved["fieldItems"][1], nlohmann::ordered_json::parse(R"({"itemType": 0, "level": 3, "posX": 200.5, "posY": -75.0})"));
  EXPECT_TRUE(saved["equippedSlots"].empty());
  EXPECT_TRUE(driver().log().Contains("✅ 저장 완료: 슬롯 0개 / 필드 2개"));
}

// RetryStage drops the enemies that stand but does not stop a wave routine that is already
// waiting. The replay of round 3 therefore still puts its four down, the retried round 4 adds four
// more, and the round ends after all 8 are gone.
TEST_F(SavedRoundFour, ARetryWhileTheReplayStillPlacesItsEffectsAddsThatWaveToTheNextRounds) {
  WaitForWave(1);
  Turret().TakeDamage(Turret().currentHp + 1);
  driver().Seconds(1.6);  // the replay of round 3 has begun and waits before its effects
  ASSERT_TRUE(driver().log().Contains("Resources에서 s1r3.json 로드 완료"));
  Stage().RetryStage();
  EXPECT_EQ(Chapter(), "CHAPTER 1-4");
  // Wave 1 was the first round 4, wave 2 is the replay and wave 3 the retry. The replay began
  // earlier, so its enemies come first in the list, which the split below relies on.
  WaitForWave(3);
  const size_t roundFour = 4, roundThree = 4;  // entries in s1r4 and s1r3
  EXPECT_EQ(Stage().spawnedEnemies.size(), roundFour + roundThree);
  const auto first = std::vector(Stage().spawnedEnemies.begin(), Stage().spawnedEnemies.begin() + roundThree);
  for (const auto& handle : first)
    if (game::Enemy* enemy = handle.get()) enemy->TakeDamage(enemy->currentHp + 1);
  EXPECT_EQ(Chapter(), "CHAPTER 1-4") << "the round ends only when both waves are gone";
  KillWave();
  EXPECT_EQ(Chapter(), "CHAPTER 1-5");
}

class SavedBossRound : public StageFlow {
 protected:
  SavedBossRound() : StageFlow(SaveText(5, 5)) {}
};

TEST_F(SavedBossRound, TheStagesLastRoundBringsTheBossWithItsSkillAndItsDeathGivesTheBoardBack) {
  WaitForWave(1);
  game::GuideManager::instance->GuideFalse();  // the boss help panel, which holds the boss while it is open
  const auto boss = std::find_if(Stage().spawnedEnemies.begin(), Stage().spawnedEnemies.end(), [](const auto& e) {
    return e->enemyType == game::EnemyType::Boss1;
  });
  ASSERT_NE(boss, Stage().spawnedEnemies.end()) << "data: round 5-5 has a boss";
  auto* boss1 = dynamic_cast<game::Boss1*>(boss->get());
  ASSERT_NE(boss1, nullptr) << "the factory makes the boss kind with its skill cycle";
  game::GameManager& game = *game::GameManager::instance;
  // Enough health for the turret to outlast the boss, as a fall would drop the wave before the
  // skill is seen.
  Turret().maxHp = Turret().currentHp = 1e6f;
  // Waits at most 6 s of frames and stops at the first one on which the skill runs; the half
  // second after it lets the field swap finish.
  for (int i = 0; i < 6 * 60 && !boss1->skillRunning(); ++i) driver().Frames(1);
  ASSERT_TRUE(boss1->skillRunning());
  driver().Seconds(0.5);
  EXPECT_TRUE(game.bossMergeField->activeSelf());
  EXPECT_FALSE(game.mergeField->gameObject().activeSelf());
  // The boss dies while the boss field is up, so its death has to undo the swap: field back, spawn
  // button on and flag down. boss1 must not be read after this.
  boss1->TakeDamage(boss1->currentHp + 1);
  driver().Seconds(0.5);
  EXPECT_FALSE(game.bossMergeField->activeSelf());
  EXPECT_TRUE(game.mergeField->gameObject().activeSelf());
  EXPECT_TRUE(game.reloadBtnPressEvents->enabled());
  EXPECT_FALSE(game.isSkillActive);
}

}  // namespace
}  // namespace test
