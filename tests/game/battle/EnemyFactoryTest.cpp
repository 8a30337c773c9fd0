// The enemy factory and the enemy table it is built from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "BattleField.h"
#include "engine/core/LoadError.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/Bat.h"
#include "game/battle/EnemyTable.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using game::Enemy;
using game::EnemyFactory;
using game::EnemyType;
using ::testing::AllOf;
using ::testing::HasSubstr;

// Checks how enemy kinds become live enemies, first through the factory and then through the table
// read from enemies.json. The factory tests use either the battle scene's own enemies or a small
// factory authored on the spot, and compare the clone, the null result and the reported errors.
// The table tests parse the real data file, spoil one thing in it, write it to a temporary folder
// and expect the load to throw an engine::LoadError whose text points at the spoilt place. The
// last test expects the same exception to come out of a scene load.
class EnemyFactoryTest : public BattleField {
 protected:
  // A factory of its own, authored before its creation step runs.
  EnemyFactory& MakeFactory(std::vector<EnemyFactory::EnemyTemplateData> records) {
    engine::GameObject& object = world().CreateObject("TestFactory");
    // The object is inactive while the component is added and its records are filled in, so the
    // creation step waits for SetActive(true). Adding the factory to an active object would run
    // that step over an empty list.
    object.SetActive(false);
    auto& factory = object.AddComponent<EnemyFactory>();
    factory.enemyTemplates = std::move(records);
    object.SetActive(true);
    return factory;
  }
  engine::GameObject& EnemyTemplateNamed(const std::string& name) {
    engine::GameObject& t = world().CreateTemplate(name);
    t.AddComponent<engine::SpriteRenderer>();
    // 7 goes into maxHp alone, so a clone that shows 7 as its current HP must have run its
    // creation step.
    t.AddComponent<Enemy>().maxHp = 7;
    return t;
  }
  size_t ObjectsNamed(const std::string& name) {
    size_t n = 0;
    world().ForEachObject([&](engine::GameObject& o) { n += o.name() == name; });
    return n;
  }
};

TEST_F(EnemyFactoryTest, TheSceneMakesEveryKindFromItsAuthoredRecord) {
  // Expected values come from the same file the game is authored from, so a change of balance in
  // the data needs no change here.
  const game::EnemyTable table = game::EnemyTable::Load(HeadlessDriver::SourceDataDir() / "enemies.json");
  // The index is cast straight to the kind, which relies on the kinds being numbered from 0 to
  // kEnemyTypeCount - 1 without gaps.
  for (int i = 0; i < game::kEnemyTypeCount; ++i) {
    const auto type = EnemyType(i);
    SCOPED_TRACE(std::string(game::ToString(type)));
    const game::EnemyRecord& record = table.Of(type);
    Enemy& enemy = Place(type, WaveSpot({0, 0}, type == EnemyType::Boss1 ? 20 : 60));
    EXPECT_EQ(enemy.enemyType, type);
    EXPECT_EQ(enemy.maxHp, record.maxHp);
    EXPECT_EQ(enemy.currentHp, record.maxHp) << "set by its creation step";
    EXPECT_EQ(enemy.attackPower, record.attackPower);
    EXPECT_EQ(enemy.attackCoolTime, record.attackCoolTime);
    // Compares two yes-or-no answers, so it fails both when a Bat record makes another class and
    // when another record makes a Bat.
    EXPECT_EQ(dynamic_cast<game::Bat*>(&enemy) != nullptr, record.enemyClass == game::EnemyClass::Bat);
    ASSERT_NE(enemy.spriteRen.get(), nullptr);
    EXPECT_EQ(&enemy.spriteRen->gameObject(), &enemy.gameObject()) << "its own picture, the boss's authored";
    // Only the height is held to the record's size; the width is left to the picture's
    // proportions.
    EXPECT_NEAR(enemy.spriteRen->WorldSize().y, record.size, 1e-3f);
    // Two null sliders would fail here, but one null would pass, so the next check is needed as
    // well.
    EXPECT_NE(enemy.hpSlider.get(), enemy.hpDelaySlider.get());
    EXPECT_TRUE(enemy.hpSlider && enemy.hpDelaySlider && enemy.aiminIndicator);
    EXPECT_EQ(enemy.gameObject().name(), std::string(game::ToString(type)) + "(Clone)");
    world().Destroy(enemy.gameObject());
  }
}

TEST_F(EnemyFactoryTest, AKindWithoutATemplateIsReportedByNameAndMakesNothing) {
  // The factory knows MediumRange alone, so the SmallRange asked for below finds no record.
  EnemyFactory& factory = MakeFactory({{EnemyType::MediumRange, EnemyTemplateNamed("Only").handle()}});
  EXPECT_EQ(factory.CreateEnemy(EnemyType::SmallRange, {0, 0, 0}, glm::quat(1, 0, 0, 0)), nullptr);
  // Has to be an ASSERT: the next line reads element 0, which an empty list doesn't have.
  ASSERT_EQ(driver.Errors().size(), 1u);
  EXPECT_THAT(driver.Errors()[0], AllOf(HasSubstr("[EnemyFactory]"), HasSubstr("SmallRange")));
}

TEST_F(EnemyFactoryTest, TheFirstRecordOfAKindWins) {
  // Both templates are alike except for their names, so the clone's name tells which record was
  // used.
  EnemyFactory& factory = MakeFactory({{EnemyType::MediumRange, EnemyTemplateNamed("First").handle()},
                                       {EnemyType::MediumRange, EnemyTemplateNamed("Second").handle()}});
  // glm takes w first, so (1, 0, 0, 0) is the rotation that turns nothing.
  Enemy* enemy = factory.CreateEnemy(EnemyType::MediumRange, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->gameObject().name(), "First(Clone)");
  EXPECT_EQ(enemy->transform().position(), glm::vec3(1, 2, 3));
  // The template set maxHp to 7 and left currentHp alone, so the creation step has already run
  // when CreateEnemy returns.
  EXPECT_EQ(enemy->currentHp, 7);
}

TEST_F(EnemyFactoryTest, ATemplateWithoutAnEnemyIsReportedAndItsCopyDestroyed) {
  // Has a picture but no Enemy, so the fault shows once the template has been copied, and the copy
  // has to be cleared away again.
  engine::GameObject& bare = world().CreateTemplate("Bare");
  bare.AddComponent<engine::SpriteRenderer>();
  EnemyFactory& factory = MakeFactory({{EnemyType::SmallDistance, bare.handle()}});
  EXPECT_EQ(factory.CreateEnemy(EnemyType::SmallDistance, {0, 0, 0}, glm::quat(1, 0, 0, 0)), nullptr);
  ASSERT_EQ(driver.Errors().size(), 1u);
  EXPECT_THAT(driver.Errors()[0], AllOf(HasSubstr("[EnemyFactory]"), HasSubstr("Enemy")));
  // Destroyed objects go at the end of a frame, so the count below would still find the copy
  // without this step.
  Frames(1);
  EXPECT_EQ(ObjectsNamed("Bare(Clone)"), 0u) << "no orphan left on the field";
}

// data/enemies.json, broken one way at a time.
struct BadEnemies {
  // Becomes the last part of the test's name, so it must be unique in the list and made of
  // letters, digits or underscores.
  const char* name;
  // Gets the list under "enemies" by reference and changes it in place; it may even replace the
  // whole list, as NotAList does.
  std::function<void(nlohmann::json& enemies)> edit;
  // A piece of the message that places the fault: an entry, a key or a kind, whichever the case is
  // about.
  const char* where;
  const char* reason;
};

class BrokenEnemyTable : public ::testing::TestWithParam<BadEnemies> {};

TEST_P(BrokenEnemyTable, StopsTheLoadNamingTheFileTheEntryTheKeyAndTheReason) {
  // Parsed anew for each case, so one case's edit can't leak into the next.
  std::ifstream in(HeadlessDriver::SourceDataDir() / "enemies.json");
  nlohmann::json doc = nlohmann::json::parse(in);
  GetParam().edit(doc["enemies"]);
  TempFolder folder("md-enemies");
  // The copy keeps the real file's name because the message is checked for it.
  const fs::path file = folder.path() / "enemies.json";
  // The unnamed stream closes at the end of this statement, so the text is fully written before
  // Load opens the file.
  std::ofstream(file) << doc.dump(2);
  try {
    game::EnemyTable::Load(file);
    // Reached when Load returns without throwing. An exception of another type passes the catch
    // below and fails the test through gtest.
    ADD_FAILURE() << "the table loaded";
  } catch (const engine::LoadError& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr("enemies.json"), HasSubstr(GetParam().where), HasSubstr(GetParam().reason)));
  }
}

// The edits pick entries by index and so depend on the order in data/enemies.json. RepeatedKind,
// for instance, gives entry 1 the kind MediumRange and expects the clash to be reported with entry
// 0, and the boss cases expect Boss1 at entry 3. Reordering the file means renumbering these
// cases.
INSTANTIATE_TEST_SUITE_P(
    Tables, BrokenEnemyTable,
    ::testing::Values(
        BadEnemies{"MissingKind", [](auto& e) { e.erase(e.begin() + 3); }, "'Boss1'", "has no template"},
        BadEnemies{"RepeatedKind", [](auto& e) { e[1]["enemyType"] = "MediumRange"; }, "enemies[1]",
                   "already given by enemies[0]"},
        BadEnemies{"UnknownKind", [](auto& e) { e[0]["enemyType"] = "Dragon"; }, "'enemyType'", "'Dragon'"},
        BadEnemies{"UnknownClass", [](auto& e) { e[2]["class"] = "Dragon"; }, "enemies[2] (MediumDistance)",
                   "not an enemy class"},
        BadEnemies{"BossClassOnAnotherKind", [](auto& e) { e[2]["class"] = "Boss1"; },
                   "enemies[2] (MediumDistance)", "only the boss kind"},
        BadEnemies{"BossWithoutItsClass", [](auto& e) { e[3]["class"] = "Bat"; }, "enemies[3] (Boss1)",
                   "must have the class 'Boss1'"},
        BadEnemies{"UnknownLook", [](auto& e) { e[0]["look"] = "dragon"; }, "'look'", "'dragon' is not a look"},
        BadEnemies{"BadColour", [](auto& e) { e[4]["color"] = "blue"; }, "'color'", "#RRGGBB"},
        BadEnemies{"NoHp", [](auto& e) { e[0]["maxHp"] = 0; }, "'maxHp'", "must be above 0"},
        BadEnemies{"NegativeAttack", [](auto& e) { e[5]["attackPower"] = -1; }, "'attackPower'", "negative"},
        BadEnemies{"NoInterval", [](auto& e) { e[1]["attackCoolTime"] = 0; }, "'attackCoolTime'", "above 0"},
        BadEnemies{"MissingKey", [](auto& e) { e[1].erase("size"); }, "'size'", "missing"},
        BadEnemies{"WrongType", [](auto& e) { e[1]["maxHp"] = "lots"; }, "'maxHp'", "number"},
        BadEnemies{"Misspelt", [](auto& e) { e[3]["atackPower"] = 3; }, "'atackPower'", "not a key"},
        BadEnemies{"NotAList", [](auto& e) { e = nlohmann::json::object(); }, "'enemies'", "array"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BattleSceneEnemies, ABrokenEnemyTableStopsTheSceneLoad) {
  HeadlessDriver driver;
  game::RegisterGameScenes(driver.world());
  // Must be written before the scene loads. An empty list is sound JSON and a proper array, so
  // what is left to complain about is the kinds it lacks.
  std::ofstream(driver.dataDir() / "enemies.json", std::ios::trunc) << R"({"enemies": []})";
  try {
    driver.LoadScene(game::kBattleSceneName);
    ADD_FAILURE() << "the scene loaded";
  } catch (const engine::LoadError& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr("enemies.json"), HasSubstr("has no template")));
  }
}

}  // namespace
}  // namespace test
