/*
 * Loads the battle scene from its data files without a window and checks what the load leaves
 * behind: filled pools, the references the game's controller holds, the starting gold and the
 * sound clips. The fixture registers the scenes but leaves loading to each test, because the
 * broken-table tests must first damage a file in the driver's data folder. After a load the
 * managers are reached through their static instances, so nothing may touch those before Load.
 * Expected pool names and counts are read from the authored file, so editing that table needs no
 * change here.
 */
#include "game/scenes/BattleScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"
#include "game/battle/GoldManager.h"
#include "game/game_flow/GameManager.h"
#include "game/scene_services/AudioManager.h"
#include "game/scene_services/ObjectPool.h"
#include "game/scenes/GameScenes.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using game::GameManager;
using game::ObjectPool;
using ::testing::AllOf;
using ::testing::HasSubstr;

// Binary mode keeps the bytes as they are, line endings included, so an edited text differs from
// the file only by the edit. A file that cannot be opened gives an empty string rather than an
// error.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class BattleSceneTest : public ::testing::Test {
 protected:
  BattleSceneTest() { game::RegisterGameScenes(driver.world()); }
  void Load() { driver.LoadScene(game::kBattleSceneName); }

  HeadlessDriver driver;
};

TEST_F(BattleSceneTest, BuildsEveryAuthoredPoolWithItsCopiesWaitingUnderAHolderNamedAfterIt) {
  Load();
  // Read from the source folder, independently of the pools the scene built from its own data.
  const auto authored = nlohmann::json::parse(Read(HeadlessDriver::SourceDataDir() / "pools.json"))["pools"];
  ASSERT_FALSE(authored.empty());
  engine::GameObject& manager = ObjectPool::instance->gameObject();
  EXPECT_EQ(manager.childCount(), authored.size()) << "one holder per pool, nothing else";
  for (const auto& entry : authored) {
    const std::string name = entry["poolName"];
    SCOPED_TRACE(name);
    engine::GameObject* holder = manager.FindChild(name);
    ASSERT_NE(holder, nullptr);
    // The dictionary maps a pool's name to its index in poolList; at() throws on an unknown name
    // instead of adding one.
    const game::Pool& pool = ObjectPool::instance->poolList.at(ObjectPool::instance->poolDictionary.at(name));
    EXPECT_EQ(pool.parentObject.get(), holder);
    ASSERT_EQ(holder->childCount(), size_t(entry["poolCount"].get<int>()));
    ASSERT_EQ(pool.poolLength(), holder->childCount());
    for (size_t i = 0; i < holder->childCount(); ++i) {
      EXPECT_FALSE(holder->child(i).activeSelf());
      // Compares addresses: the queue must refer to the holder's own children, in the same order.
      EXPECT_EQ(pool.pool[i].get(), &holder->child(i)) << "queued in the order made";
    }
  }
}

TEST_F(BattleSceneTest, SetsEveryReferenceTheControllerHands) {
  Load();
  const GameManager& g = *GameManager::instance;
  // Each field is reduced to a name and a flag, so one run lists all the missing references rather
  // than stopping at the first. For bossShieldItemPos the empty check matters, because all_of is
  // true for an empty list.
  const std::pair<const char*, bool> fields[] = {
      {"playerScript", bool(g.playerScript)},
      {"canvas", bool(g.canvas)},
      {"mergeField", bool(g.mergeField)},
      {"player", bool(g.player)},
      {"plusPanel", bool(g.plusPanel)},
      {"plusImage", bool(g.plusImage)},
      {"goldUIPos", bool(g.goldUIPos)},
      {"speedText", bool(g.speedText)},
      {"distanceText", bool(g.distanceText)},
      {"skillPaticle", bool(g.skillPaticle)},
      {"healVolume", bool(g.healVolume)},
      {"attackSpeedVolume", bool(g.attackSpeedVolume)},
      {"attackSpeedEffect", bool(g.attackSpeedEffect)},
      {"HitVolume", bool(g.HitVolume)},
      {"attackSpeedSlider", bool(g.attackSpeedSlider)},
      {"upgradeUIPanel", bool(g.upgradeUIPanel)},
      {"upgradePanelIcon", bool(g.upgradePanelIcon)},
      {"abilityText", bool(g.abilityText)},
      {"upgradeText", bool(g.upgradeText)},
      {"swordSprite", bool(g.swordSprite)},
      {"heartSprite", bool(g.heartSprite)},
      {"feverSlider", bool(g.feverSlider)},
      {"maxFeverValue", g.maxFeverValue > 0},
      {"feverTime", g.feverTime > 0},
      {"bossMergeField", bool(g.bossMergeField)},
      {"mergeFieldGo", bool(g.mergeFieldGo)},
      {"reloadFalseUI", bool(g.reloadFalseUI)},
      {"reloadBtnPressEvents", bool(g.reloadBtnPressEvents)},
      {"bossShield", bool(g.bossShield)},
      {"bossSkillCountText", bool(g.bossSkillCountText)},
      {"bossShieldItemTemplate", bool(g.bossShieldItemTemplate)},
      {"bossShieldItemPos", !g.bossShieldItemPos.empty() &&
                                std::all_of(g.bossShieldItemPos.begin(), g.bossShieldItemPos.end(),
                                            [](const auto& h) { return h.alive(); })},
      {"bgmSource", bool(g.bgmSource)},
      {"stageBGM", bool(g.stageBGM)},
      {"BossBGM", bool(g.BossBGM)},
      {"bgmVolumeSlider", bool(g.bgmVolumeSlider)},
      {"hapticToggle", bool(g.hapticToggle)},
      {"retryGuidePanel", bool(g.retryGuidePanel)},
      {"bossGuidePanel", bool(g.bossGuidePanel)},
      {"tipGuidePanel", bool(g.tipGuidePanel)},
  };
  for (const auto& [name, set] : fields) EXPECT_TRUE(set) << name << " is not set";
  // The start values the other parts of the game count on.
  EXPECT_THAT(g.speedLevels, ::testing::ElementsAre(1.f, 1.5f, 2.f));
  EXPECT_EQ(g.currentSpeedIndex, 0);
  EXPECT_TRUE(g.isHapticOn);
  EXPECT_FALSE(g.isSkillActive);
  EXPECT_FALSE(g.bossShieldActive);
  EXPECT_EQ(driver.world().time.targetFrameRate, 60);
}

TEST_F(BattleSceneTest, ANewGameShowsFiftyGold) {
  Load();
  // The label is read after one frame has run, not straight after the load.
  driver.Frames(1);
  engine::Text* label = game::GoldManager::instance->goldText.get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(driver.Text(label->gameObject().path()), "50");
  EXPECT_THAT(driver.Errors(), ::testing::IsEmpty());
}

TEST_F(BattleSceneTest, HasAClipForEverySoundTheGamePlaysAndAnEffectVolumeSlider) {
  Load();
  const game::AudioManager& audio = *game::AudioManager::instance;
  // These names are lookup keys and must match the names in the sound table exactly, so renaming a
  // sound there means changing it here too.
  for (const char* name : {"총", "레이저", "플레이어타격", "히트", "죽음", "죽음2", "폭탄", "스킬", "보스레이저", "차지",
                           "골드", "머지", "머지2", "장착소리1", "장착소리2", "장착소리3", "리로드", "라운드실패",
                           "클리어", "경고음"}) {
    auto it = audio.soundDict.find(name);
    // Checked with ASSERT because the next lines dereference the iterator and then the clip.
    ASSERT_NE(it, audio.soundDict.end()) << name;
    ASSERT_NE(it->second, nullptr) << name;
    EXPECT_GT(it->second->length(), 0) << name;
  }
  // The text searched for is the log message about a duplicate sound name; the table must not
  // cause any.
  EXPECT_EQ(driver.log().Count("중복된 사운드 이름"), 0u);

  engine::Slider* slider = audio.volumeSlider.get();
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->value(), 1) << "every run starts at full effect volume";
  // No frame is run before the check: moving the slider must change the master volume at once,
  // which shows the two are connected.
  slider->SetValue(0.4f);
  EXPECT_FLOAT_EQ(audio.masterVolume, 0.4f);
}

// One way to damage a data file, with the fragment of the error message that tells the reason. The
// edit works on text rather than JSON, so a case can also produce a file that does not parse.
struct BadTable {
  const char* name;
  const char* file;
  std::function<std::string(const std::string&)> edit;  // the authored text in, the broken text out
  const char* reason;
};
// Failures name the case rather than dumping its bytes.
void PrintTo(const BadTable& c, std::ostream* out) { *out << c.name; }

// Turns an edit of the pools array into the text edit a BadTable needs. The inner function is
// captured by value because the returned one is stored in the case list and called long after this
// function has returned.
std::function<std::string(const std::string&)> EditPools(std::function<void(nlohmann::json& pools)> edit) {
  return [edit](const std::string& text) {
    nlohmann::json doc = nlohmann::json::parse(text);
    edit(doc["pools"]);
    return doc.dump(2);
  };
}

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class BrokenTable : public BattleSceneTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(BrokenTable, StopsTheLoadNamingTheFileAndTheReason) {
  const fs::path file = driver.dataDir() / GetParam().file;
  const std::string authored = Read(file);
  const std::string broken = GetParam().edit(authored);
  // Guards against an edit that found nothing to change, for example if no sound used a square
  // wave any more. The load would then succeed for a reason that has nothing to do with the check.
  ASSERT_NE(broken, authored);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Load reads the file.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << broken;
  try {
    Load();
    ADD_FAILURE() << "the scene loaded";
  } catch (const engine::LoadError& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr(GetParam().file), HasSubstr(GetParam().reason)));
  }
}

// The cases cover a table that parses but breaks a rule (a pool repeated, unknown, missing or with
// a count of -1), one that does not parse because half the text is cut off, and a wave name that
// does not exist. A syntax error has to say which line it is on.
INSTANTIATE_TEST_SUITE_P(
    Tables, BrokenTable,
    ::testing::Values(
        BadTable{"RepeatedPool", "pools.json", EditPools([](nlohmann::json& pools) { pools.push_back(pools[0]); }),
                 "already defined"},
        BadTable{"UnknownPool", "pools.json",
                 EditPools([](nlohmann::json& pools) {
                   pools.push_back({{"poolName", "Confetti"}, {"poolCount", 3}});
                 }),
                 "'Confetti'"},
        BadTable{"MissingPool", "pools.json",
                 EditPools([](nlohmann::json& pools) {
                   for (auto it = pools.begin(); it != pools.end(); ++it)
                     if ((*it)["poolName"] == "DamageText") {
                       // Erasing invalidates the iterator, so the loop has to stop right after it.
                       pools.erase(it);
                       break;
                     }
                 }),
                 "'DamageText' is missing"},
        BadTable{"NegativeCount", "pools.json",
                 EditPools([](nlohmann::json& pools) { pools[0]["poolCount"] = -1; }), "poolCount"},
        BadTable{"MalformedPools", "pools.json",
                 [](const std::string& text) { return text.substr(0, text.size() / 2); }, "line"},
        BadTable{"UnknownWave", "sounds.json",
                 [](const std::string& text) {
                   std::string out = text;
                   const std::string wave = "\"wave\": \"square\"";
                   const size_t at = out.find(wave);
                   // Without this check, replace would throw out_of_range when the text is not
                   // found; returning it unchanged lets the test report the stale case itself.
                   if (at != std::string::npos) out.replace(at, wave.size(), "\"wave\": \"sqaure\"");
                   return out;
                 },
                 "'sqaure'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
