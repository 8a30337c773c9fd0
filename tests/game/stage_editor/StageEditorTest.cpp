// The stage editor as an author uses it, on its real scene: placing kinds at the mouse, saving and loading wave
// files, refused names, broken files, and what the game makes of a wave written here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "StageEditorFixture.h"
#include "game/stage_editor/WaveFiles.h"
#include "support/TempFolder.h"
#include "game/battle/Enemy.h"
#include "game/game_flow/StageData.h"
#include "game/game_flow/StageManager.h"
#include "game/scenes/BattleScene.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using game::EnemyType;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kEnterName = "파일 이름을 입력하세요!";
// The log carries this text with its mark in front; the status line shows it without, so the tests
// spell the status text separately.
constexpr const char* kRefusedName = "⚠️ 쓸 수 없는 파일 이름입니다";

class StageEditorScene : public StageEditorFixture {};

// A placed position has gone from world to screen and back through the mouse, so each axis is
// compared within 0.02 and not exactly.
void ExpectAt(const glm::vec3& actual, glm::vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.02f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.02f) << what;
  EXPECT_NEAR(actual.z, expected.z, 0.02f) << what;
}

TEST_F(StageEditorScene, ThreeSavedEnemiesComeBackOnLoadAndALaterOneGoes) {
  EXPECT_EQ(driver.Text("Canvas/Controls/EnemyDropdown/Text"), "중형근거리");
  PlaceAt({-2, 1, 0});  // no kind picked yet: MediumRange
  PickKind(4);
  EXPECT_EQ(driver.Text("Canvas/Controls/EnemyDropdown/Text"), "소형근거리");
  PlaceAt({1.5f, -1, 0});
  PlaceAt({0.5f, 3, 0});
  ASSERT_EQ(Placed().size(), 3u);
  EXPECT_EQ(Placed()[0].kind, EnemyType::MediumRange);
  EXPECT_EQ(Placed()[0].name, "MediumRange(Clone)");
  ExpectAt(Placed()[0].position, {-2, 1, 0}, "placed under the mouse, at depth 0");

  TypeName("test_wave");
  Save();
  const fs::path file = StagesDir() / "test_wave.json";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_TRUE(driver.log().Contains("✅ Stage saved to " + file.string()));
  EXPECT_EQ(Status(), "Stage saved to " + file.string());
  const auto saved = game::StageData::FromText(ReadFile(file), "test_wave");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->enemies.size(), 3u);
  EXPECT_EQ(saved->enemies[1].enemyType, EnemyType::SmallRange);
  EXPECT_NEAR(saved->enemies[1].position.x, 1.5f, 0.02f);
  EXPECT_NEAR(saved->enemies[1].position.y, -1, 0.02f);
  EXPECT_FALSE(fs::exists(StagesDir() / "test_wave.json.bak")) << "there was nothing to replace";

  // This fourth copy is in the scene but not in the saved file, so the load has to take it away
  // and not just add the three saved ones.
  PickKind(3);
  PlaceAt({0, 0, 0});
  const auto before = Placed();
  ASSERT_EQ(before.size(), 4u);
  // A handle, because it can still be tested once its object is destroyed; a raw pointer could
  // not.
  engine::Handle<engine::GameObject> fourth = Editor().placed()[3].object;
  Load();
  driver.Frames(1);
  EXPECT_FALSE(fourth) << "the copy placed after the save is gone";
  const auto after = Placed();
  ASSERT_EQ(after.size(), 3u);
  // The file keeps the order of placing, so entry i after the load pairs with entry i before it.
  // The fourth entry of `before` has no partner and is left out.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(after[i].kind, before[i].kind) << i;
    ExpectAt(after[i].position, before[i].position, "same place");
  }
  EXPECT_TRUE(driver.log().Contains("✅ Stage loaded from Resources/Stages/test_wave.json"));
  EXPECT_THAT(driver.Errors(), IsEmpty());
}

TEST_F(StageEditorScene, EveryRefusedNameWritesNothingAndWarns) {
  PlaceAt({0, 0, 0});
  // `name` is a std::string because one case holds a NUL byte: read as a C string it would end
  // after "a", which is an acceptable name. The 65 letter case is one past the longest name
  // accepted in the next test.
  const struct {
    std::string name;
    const char* warning;
  } cases[] = {
      {"../x", kRefusedName},
      {"/abs/x", kRefusedName},
      {"a/b", kRefusedName},
      {" ", kRefusedName},
      {"", kEnterName},
      {".json", kRefusedName},
      {"CON", kRefusedName},
      {"lpt1", kRefusedName},
      {std::string("a\0b", 3), kRefusedName},
      {"a\nb", kRefusedName},
      {"wave.1", kRefusedName},
      {"스테이지", kRefusedName},
      {std::string(65, 'w'), kRefusedName},
  };
  // Taken after the copy is placed and before a name is typed. It hashes contents, so an
  // overwritten file shows up as well as a new one.
  const auto listing = Listing();
  for (const auto& c : cases) {
    TypeName(c.name);
    for (bool saving : {true, false}) {
      // Cleared before each press, or the warning from the save would also satisfy the check for
      // the load.
      driver.ClearLog();
      saving ? Save() : Load();
      EXPECT_TRUE(driver.log().Contains(c.warning)) << game::WaveFiles::Printable(c.name) << (saving ? " save" : " load");
      // This compares pointers, not text. It works because the table stores the constants
      // themselves; a case with its message written out as a literal would not be sure to match.
      EXPECT_THAT(Status(), HasSubstr(c.warning == kEnterName ? kEnterName : "쓸 수 없는 파일 이름입니다"));
    }
    EXPECT_EQ(Listing(), listing) << game::WaveFiles::Printable(c.name) << " wrote something";
    EXPECT_EQ(Placed().size(), 1u) << "a refused load changes nothing";
  }
  EXPECT_THAT(driver.Errors(), IsEmpty());
}

TEST_F(StageEditorScene, ANameMayEndInJsonAndBeSixtyFourCharactersLong) {
  for (const std::string& typed : {std::string("Wave_1-b.json"), std::string(64, 'w')}) {
    TypeName(typed);
    Save();
    // The file name expected on disk: "Wave_1-b.json" loses its 5 character ending and gets it
    // back once, while the 64 letter name, the longest allowed, is used as typed.
    const std::string name = typed.ends_with(".json") ? typed.substr(0, typed.size() - 5) : typed;
    EXPECT_TRUE(fs::exists(StagesDir() / (name + ".json"))) << typed;
  }
  EXPECT_FALSE(fs::exists(StagesDir() / "Wave_1-b.json.json"));
}

// The write checks the path itself too, whoever calls it with whatever name.
TEST(WaveFilesSave, ANameThatWouldLeaveTheFolderWritesNothing) {
  TempFolder temp{"md-wave-files"};
  const fs::path folder = temp.path() / "Stages";
  fs::create_directories(folder);
  // "../Stages2/x" aims at a sibling whose name starts with the folder's own, which a plain text
  // prefix comparison would let through. "a/b" would stay below the folder but is refused with the
  // same error, so a name may not contain a subfolder.
  for (const char* name : {"../x", "/tmp/md-wave-files-abs", "a/b", "a/../../x", "../Stages2/x"}) {
    std::string error;
    fs::path written;
    EXPECT_FALSE(game::WaveFiles::Save(folder, name, "{}", &written, &error)) << name;
    EXPECT_THAT(error, HasSubstr("would leave the folder")) << name;
    EXPECT_TRUE(written.empty()) << name;
  }
  EXPECT_TRUE(fs::is_empty(folder));
  // The only entry beside the tests' reach is Stages itself: a stray x.json from "../x" or a
  // Stages2 folder would make the count 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::exists("/tmp/md-wave-files-abs.json"));
}

TEST_F(StageEditorScene, SavingOverAFileKeepsTheOldOneAsBak) {
  TypeName("twice");
  Save();  // nothing placed: an empty list
  const fs::path file = StagesDir() / "twice.json";
  const std::string first = ReadFile(file);
  // Compared as parsed JSON, so the layout of the file is free; the backup below must match the
  // first file byte for byte.
  EXPECT_EQ(nlohmann::json::parse(first), nlohmann::json::parse(R"({"enemies": []})"));
  PlaceAt({1, 1, 0});
  Save();
  EXPECT_EQ(ReadFile(StagesDir() / "twice.json.bak"), first);
  const auto second = game::StageData::FromText(ReadFile(file), "twice");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->enemies.size(), 1u);
  for (const auto& entry : fs::directory_iterator(StagesDir()))
    EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr(".tmp"))) << "no temporary file is left";
}

TEST_F(StageEditorScene, ASaveThatCannotKeepTheOldFileChangesNothingAndSaysWhy) {
  TypeName("kept");
  Save();
  const fs::path file = StagesDir() / "kept.json";
  const std::string old = ReadFile(file);
  fs::create_directory(StagesDir() / "kept.json.bak");  // the backup cannot be written over a folder
  PlaceAt({1, 1, 0});
  // The first save succeeded and logged it, so the log is emptied here for the last check to speak
  // of the second save alone.
  driver.ClearLog();
  Save();
  // The backup has to be made before the file is replaced. In the other order the new wave would
  // already be in place when the backup fails, and the old one would be lost.
  EXPECT_EQ(ReadFile(file), old) << "the file was replaced without its backup";
  ASSERT_EQ(driver.Errors().size(), 1u);
  EXPECT_THAT(driver.Errors()[0], HasSubstr("❌ 스테이지를 저장하지 못했습니다: "));
  EXPECT_THAT(driver.Errors()[0], HasSubstr("kept.json.bak"));
  EXPECT_THAT(Status(), HasSubstr("스테이지를 저장하지 못했습니다"));
  EXPECT_FALSE(driver.log().Contains("Stage saved"));
}

TEST_F(StageEditorScene, HoldingEscapePlacesOneCopy) {
  // Placing answers to the key going down, not to its being held: 30 frames with Escape down still
  // give one copy.
  driver.MoveTo(ScreenOf({0, 0, 0}));
  driver.KeyDown(engine::Key::Escape);
  driver.Frames(30);
  driver.KeyUp(engine::Key::Escape);
  EXPECT_EQ(Placed().size(), 1u);
}

TEST_F(StageEditorScene, ABrokenOrMissingFileLeavesThePlacementAsItIs) {
  PlaceAt({-1, 0, 0});
  PlaceAt({1, 0, 0});
  // `said` is looked for in the log and, less its mark, in the status line. In "badentry" the
  // first entry is valid and the second, enemies[1], is not, so the whole file must be checked
  // before a placed copy is touched.
  const struct {
    const char* name;
    const char* text;  // null: no such file
    const char* said;
  } cases[] = {
      {"missing", nullptr, "❌ 해당 파일이 Resources/Stages 폴더에 없습니다: Stages/missing"},
      {"notjson", "{\"enemies\": [", "Stages/notjson.json"},
      {"notalist", R"({"enemies": {"enemyType": 1}})", "enemies: expected an array"},
      {"badentry", R"({"enemies": [{"enemyType": 1}, {"enemyType": "Boss1"}]})", "enemies[1].enemyType"},
      {"badxy", R"({"enemies": [{"enemyType": 1, "position": {"x": "left", "y": 0}}]})", "position.x"},
  };
  for (const auto& c : cases) {
    if (c.text) std::ofstream(StagesDir() / (std::string(c.name) + ".json")) << c.text;
    TypeName(c.name);
    driver.ClearLog();
    Load();
    driver.Frames(1);
    EXPECT_TRUE(driver.log().Contains(c.said)) << c.name;
    // The screen shows the line without its emoji mark.
    std::string shown = c.said;
    // The size is in bytes, as erase needs: the mark takes 3 in UTF-8 and the space 1, so 4 go.
    // Cases whose text has no mark are left whole.
    if (shown.starts_with("❌ ")) shown.erase(0, std::string("❌ ").size());
    EXPECT_THAT(Status(), HasSubstr(shown)) << c.name;
    EXPECT_EQ(Placed().size(), 2u) << c.name << " changed the placement";
  }
}

TEST_F(StageEditorScene, LoadingSkipsUnknownKindsAndAnEmptyListClearsThePlacement) {
  // The unnamed stream is destroyed at the end of the statement, which writes the file out before
  // Load reads it. Kinds 9 and -1 stand on either side of a valid 3, so skipping one entry must
  // not stop the reading.
  std::ofstream(StagesDir() / "odd.json")
      << R"({"enemies": [{"enemyType": 9, "position": {"x": 1, "y": 1}},
                         {"enemyType": 3, "position": {"x": -1, "y": 2}}, {"enemyType": -1}]})";
  std::ofstream(StagesDir() / "empty.json") << R"({"enemies": []})";
  PlaceAt({0, 0, 0});
  TypeName("odd");
  Load();
  driver.Frames(1);
  ASSERT_EQ(Placed().size(), 1u);
  EXPECT_EQ(Placed()[0].kind, EnemyType::Boss1);
  ExpectAt(Placed()[0].position, {-1, 2, 0}, "the entry after the unknown kind");
  // An empty list is a valid wave, unlike the broken files above, so it does replace the placement
  // and removes the Boss1 left by the previous load.
  TypeName("empty");
  Load();
  driver.Frames(1);
  EXPECT_THAT(Placed(), IsEmpty());
}

TEST_F(StageEditorScene, ACopyKeepsItsKindWhenItsNameChanges) {
  PickKind(3);
  PlaceAt({0, -2, 0});
  // The saved kind has to come from the editor's own entry for the copy. Were it read back from
  // the object's name, the new name would match no kind.
  Editor().placed()[0].object->SetName("Renamed");
  TypeName("renamed");
  Save();
  const auto saved = game::StageData::FromText(ReadFile(StagesDir() / "renamed.json"), "renamed");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->enemies.size(), 1u);
  EXPECT_EQ(saved->enemies[0].enemyType, EnemyType::Boss1);
}

TEST_F(StageEditorScene, PlacedEnemiesOfEveryKindStayIdleWhereTheyWerePlaced) {
  for (int kind = 0; kind < game::kEnemyTypeCount; ++kind) {
    PickKind(kind);
    // One unit apart from x = -2.5 on: kind 0 stands at -2.5, kind 1 at -1.5. The dropdown index
    // is also the enum value, which the second loop relies on.
    PlaceAt({float(kind) - 2.5f, 0.5f, 0});
  }
  driver.Seconds(3);
  ASSERT_EQ(Placed().size(), size_t(game::kEnemyTypeCount));
  for (int kind = 0; kind < game::kEnemyTypeCount; ++kind) {
    EXPECT_EQ(Placed()[size_t(kind)].kind, EnemyType(kind));
    ExpectAt(Placed()[size_t(kind)].position, {float(kind) - 2.5f, 0.5f, 0}, "no turret to walk to");
  }
  EXPECT_THAT(driver.Errors(), IsEmpty());
}

TEST_F(StageEditorScene, AWaveAuthoredHerePlaysInTheGameWhereItWasPlaced) {
  PickKind(1);
  PlaceAt({-2, 0.5f, 0});
  PickKind(4);
  PlaceAt({1.5f, -1, 0});
  TypeName("s1r1");  // the first round's wave
  Save();
  ASSERT_TRUE(driver.log().Contains("✅ Stage saved to"));

  DriverOptions options;
  // The second driver reads the first one's data folder, which is how the game gets the wave just
  // saved.
  options.dataDir = driver.dataDir();
  // The variable shares its name with the namespace. `game::` still finds the namespace, since a
  // name before `::` is not looked up among variables, while `game.` means the driver.
  HeadlessDriver game(options);
  game::RegisterGameScenes(game.world());
  game.LoadScene(game::kBattleSceneName);
  game.Frames(1);
  auto& stage = *game::StageManager::instance;
  // Gives the wave up to 600 frames to arrive and stops as soon as both enemies are there, so they
  // have walked little when their depth is checked.
  for (int i = 0; i < 600 && stage.spawnedEnemies.size() < 2; ++i) game.Frames(1);
  ASSERT_EQ(stage.spawnedEnemies.size(), 2u);
  const game::Enemy& first = *stage.spawnedEnemies[0];
  const game::Enemy& second = *stage.spawnedEnemies[1];
  EXPECT_EQ(first.enemyType, EnemyType::SmallDistance);
  EXPECT_EQ(second.enemyType, EnemyType::SmallRange);
  // The game lifts a wave position by 1.5 and spawns at depth 60; only the depth changes as they walk.
  const glm::vec3 a = first.transform().position();
  const glm::vec3 b = second.transform().position();
  // Heights follow from the lift: 0.5 + 1.5 = 2 for the first enemy and -1 + 1.5 = 0.5 for the
  // second. The x values come through unchanged.
  EXPECT_NEAR(a.x, -2, 0.02f);
  EXPECT_NEAR(a.y, 2, 0.02f);
  EXPECT_NEAR(b.x, 1.5f, 0.02f);
  EXPECT_NEAR(b.y, 0.5f, 0.02f);
  EXPECT_GT(a.z, 50);
}

}  // namespace
}  // namespace test
