/*
 * Runs SaveManager against real files in a temporary save folder and checks three things: the data
 * returned, the files left on disk and the lines logged. A missing file gives a new game and a
 * warning, while values out of range are corrected or replaced and the save is kept. A file that
 * cannot be read or parsed is renamed to a ".corrupt" name with an error, and the game starts new.
 * If that rename is impossible, later saves are refused so that the old file survives. Tests that
 * need a file at creation write it before making the manager, because hasSaveFile is fixed at that
 * moment.
 */
#include "game/save/SaveManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <sstream>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/storage/CorruptCopy.h"
#include "engine/storage/StorageSystem.h"
#include "support/HeadlessDriver.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using game::MergeItemType;
using game::PlayerData;
using game::SaveManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Logged by each Load that finds no file, so counting it tells how many loads started a new game.
constexpr const char* kNoSave = "⚠️ 저장된 데이터가 없습니다. 새 데이터 생성";

// Each figure differs from the new game's default, so a field lost on the way through the file
// shows up in the comparison. Values such as 2.1f and 33.3f have no exact binary form, which makes
// the round trip also test that enough digits are written.
PlayerData Sample() {
  PlayerData data;
  data.attackPower = 12.5f;
  data.attackCooldown = 2.1f;
  data.maxHp = 75;
  data.gold = 1234;
  data.useGold = 40;
  data.currentStage = 3;
  data.currentRound = 4;
  data.fieldItems = {{MergeItemType::HP, 2, -120.5f, 33.3f}, {MergeItemType::Boom, 1, 0.1f, -0.7f}};
  data.equippedSlots = {{"Canvas/Board/SlotBar/Slot1", MergeItemType::AttakPower, 3}};
  return data;
}

// A file that cannot be opened reads as an empty string, just like an empty file, so existence is
// checked separately where it matters.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces any earlier content. The unnamed stream is closed at the end of the statement, so the
// text is on disk when the next call looks for it.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class SaveManagerTest : public ::testing::Test {
 protected:
  fs::path File() const { return driver.saveDir() / "playerData.json"; }
  // The first name a rejected save is moved to. If it is taken, the next ones end in .1, .2 and so
  // on.
  fs::path Aside() const { return driver.saveDir() / "playerData.json.corrupt"; }
  // A manager made now, so it sees the save folder as the test left it.
  SaveManager& Manager() { return driver.world().CreateObject("SaveManager").AddComponent<SaveManager>(); }
  // With the default empty fragment find returns 0 for any text, so every line of the level is
  // counted.
  size_t Lines(LogLevel level, std::string_view fragment = "") const {
    size_t n = 0;
    for (const engine::LogLine& line : driver.log().Lines())
      if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
    return n;
  }
  std::vector<std::string> FilesInSaveFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(driver.saveDir())) names.push_back(entry.path().filename());
    // Directory iteration has no fixed order, so the names are sorted to be comparable with a
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // gtest builds a new fixture for each test, so the world, log and save folder are not shared
  // between tests.
  HeadlessDriver driver;
};

TEST_F(SaveManagerTest, WithNoFileEachLoadGivesTheNewGameAndWarns) {
  SaveManager& save = Manager();
  EXPECT_FALSE(save.hasSaveFile());
  // Four loads must give four warnings: the message is repeated per call, not given once per run.
  for (int reader = 0; reader < 4; ++reader) {
    const PlayerData data = save.Load();
    // The defaults are spelled out here because other tests compare with PlayerData{} and would
    // not notice a changed default.
    EXPECT_EQ(data.attackPower, 10);
    EXPECT_EQ(data.attackCooldown, 1.5f);
    EXPECT_EQ(data.maxHp, 60);
    EXPECT_EQ(data.gold, 50);
    EXPECT_EQ(data.useGold, 0);
    EXPECT_EQ(data.currentStage, 1);
    EXPECT_EQ(data.currentRound, 1);
    EXPECT_TRUE(data.fieldItems.empty());
    EXPECT_TRUE(data.equippedSlots.empty());
  }
  EXPECT_EQ(Lines(LogLevel::Warning, kNoSave), 4u);
  EXPECT_FALSE(fs::exists(File())) << "loading creates no file";
}

TEST_F(SaveManagerTest, ASavedRecordLoadsBackEqualAndEachLoadIsTheCallersOwn) {
  SaveManager& save = Manager();
  EXPECT_TRUE(save.Save(Sample()));
  EXPECT_EQ(Lines(LogLevel::Info, "✅ 데이터 저장 완료: " + File().string()), 1u);
  const std::string written = Read(File());

  PlayerData mine = save.Load();
  EXPECT_EQ(mine, Sample());
  EXPECT_EQ(Lines(LogLevel::Info, "✅ 데이터 불러오기 완료"), 1u);
  // The copy is changed at the top level, in a list and inside a list entry. The next Load must
  // still equal the sample, which rules out data shared between callers.
  mine.gold = 0;
  mine.fieldItems.clear();
  mine.equippedSlots[0].level = 9;
  EXPECT_EQ(save.Load(), Sample());
  // Loading did not rewrite the file.
  EXPECT_EQ(Read(File()), written);
}

TEST_F(SaveManagerTest, TheFileHoldsTheNineKeysInOrderAndKindsAsIntegers) {
  ASSERT_TRUE(Manager().Save(Sample()));
  // ordered_json keeps the keys in file order; the plain json type sorts them by name, which would
  // hide the order being tested.
  const auto doc = nlohmann::ordered_json::parse(Read(File()));
  std::vector<std::string> keys;
  for (const auto& [key, value] : doc.items()) keys.push_back(key);
  EXPECT_THAT(keys, ElementsAre("attackPower", "attackCooldown", "maxHp", "gold", "useGold", "currentStage",
                                "currentRound", "fieldItems", "equippedSlots"));
  EXPECT_TRUE(doc["gold"].is_number_integer());
  EXPECT_TRUE(doc["attackPower"].is_number_float());

  const auto& item = doc["fieldItems"][0];
  std::vector<std::string> itemKeys;
  for (const auto& [key, value] : item.items()) itemKeys.push_back(key);
  EXPECT_THAT(itemKeys, ElementsAre("itemType", "level", "posX", "posY"));
  EXPECT_TRUE(item["itemType"].is_number_integer());
  EXPECT_EQ(item["itemType"], 1) << "HP is written as its value";

  const auto& slot = doc["equippedSlots"][0];
  std::vector<std::string> slotKeys;
  for (const auto& [key, value] : slot.items()) slotKeys.push_back(key);
  EXPECT_THAT(slotKeys, ElementsAre("slotPath", "itemType", "level"));
  EXPECT_EQ(slot["itemType"], 0);
}

TEST_F(SaveManagerTest, EmptyListsAreWrittenAsEmptyArrays) {
  SaveManager& save = Manager();
  ASSERT_TRUE(save.Save(PlayerData{}));
  const auto doc = nlohmann::json::parse(Read(File()));
  // The presence of both keys is asserted first, since operator[] on a const document requires the
  // key to exist.
  ASSERT_TRUE(doc.contains("fieldItems"));
  ASSERT_TRUE(doc.contains("equippedSlots"));
  EXPECT_EQ(doc["fieldItems"], nlohmann::json::array());
  EXPECT_EQ(doc["equippedSlots"], nlohmann::json::array());
  EXPECT_EQ(save.Load(), PlayerData{});
}

TEST_F(SaveManagerTest, DeleteWithNoFileLogsNothing) {
  SaveManager& save = Manager();
  // Drops whatever was logged while the manager was created, so any line left comes from Delete.
  driver.ClearLog();
  save.Delete();
  EXPECT_TRUE(driver.log().Lines().empty());
}

TEST_F(SaveManagerTest, AfterDeleteTheFlagStillSaysThereWasASaveAndLoadStartsANewGame) {
  // Written before the manager exists, otherwise hasSaveFile would be false from the start.
  Write(File(), Sample().ToJson().dump(2));
  SaveManager& save = Manager();
  ASSERT_TRUE(save.hasSaveFile());
  save.Delete();
  EXPECT_EQ(Lines(LogLevel::Info, "🗑️ 저장 데이터 삭제 완료"), 1u);
  EXPECT_FALSE(fs::exists(File()));
  // The flag is a record of what was there at creation and is not updated by Delete. Load looks at
  // the disk itself, so it still finds nothing and starts a new game.
  EXPECT_TRUE(save.hasSaveFile());
  EXPECT_EQ(save.Load(), PlayerData{});
  EXPECT_EQ(Lines(LogLevel::Warning, kNoSave), 1u);
}

TEST_F(SaveManagerTest, TheFlagIsFixedAtCreationAndEveryLoadReadsTheFileAnew) {
  SaveManager& save = Manager();
  ASSERT_TRUE(save.Save(Sample()));
  // Even the manager's own save does not turn the flag on.
  EXPECT_FALSE(save.hasSaveFile());
  EXPECT_EQ(save.Load().gold, 1234);
  auto edited = Sample().ToJson();
  edited["gold"] = 7;
  // Changes the file behind the manager's back; a Load that answered from memory would still
  // report 1234.
  Write(File(), edited.dump(2));
  EXPECT_EQ(save.Load().gold, 7);
}

struct CorruptCase {
  const char* name;
  // A function, so that a case can compute its text when the test runs, as the truncated one does.
  std::function<std::string()> text;
};
// Failures name the case rather than dumping its bytes.
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class CorruptSave : public SaveManagerTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSave, IsMovedAsideWithAnErrorAndTheGameStartsNew) {
  const std::string text = GetParam().text();
  Write(File(), text);
  // Occupies the first set-aside name, so the rejected save has to go to the next one, ending in
  // .1.
  Write(Aside(), "an older corrupt save");
  SaveManager& save = Manager();
  EXPECT_EQ(save.Load(), PlayerData{});
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(Read(Aside()), "an older corrupt save") << "an earlier copy is never replaced";
  EXPECT_EQ(Read(driver.saveDir() / "playerData.json.corrupt.1"), text);
  EXPECT_EQ(Lines(LogLevel::Error), 1u);
  // Together the two counts say that there is exactly one error and that it names the file.
  EXPECT_EQ(Lines(LogLevel::Error, File().string()), 1u);
  // From now on it is a new game.
  EXPECT_EQ(save.Load(), PlayerData{});
  // The second Load finds the name empty, so it warns like a first start and adds no second
  // corrupt copy.
  EXPECT_EQ(Lines(LogLevel::Warning, kNoSave), 1u);
}

// Some texts fail to parse: the cut one, the empty one and 1e400, which exceeds a double. Others
// are valid JSON of the wrong shape. Both sorts must give a complete new game, not a partly filled
// record.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptSave,
    ::testing::Values(CorruptCase{"Truncated",
                                  [] {
                                    // Cutting at half the length leaves the outer brace unclosed,
                                    // so a 400 byte text keeps its first 200 bytes and cannot
                                    // parse.
                                    const std::string whole = Sample().ToJson().dump(2);
                                    return whole.substr(0, whole.size() / 2);
                                  }},
                      CorruptCase{"WrongType", [] { return std::string(R"({"gold": "lots"})"); }},
                      CorruptCase{"WrongTypeInAList", [] { return std::string(R"({"fieldItems": [3]})"); }},
                      CorruptCase{"NotAnObject", [] { return std::string("[1, 2, 3]"); }},
                      CorruptCase{"NumberBeyondADouble", [] { return std::string(R"({"gold": 1e400})"); }},
                      CorruptCase{"Empty", [] { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
  const char* name;
  const char* json;
  std::function<void(const PlayerData&)> check;
};
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class ValuesRead : public SaveManagerTest, public ::testing::WithParamInterface<RangeCase> {};

// Unlike a corrupt save, one with odd values stays in place: the correction is made in the data
// returned, with no error and no set-aside copy.
TEST_P(ValuesRead, AreBroughtIntoRangeWithoutLosingTheSave) {
  Write(File(), GetParam().json);
  const PlayerData data = Manager().Load();
  GetParam().check(data);
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_FALSE(fs::exists(Aside()));
  EXPECT_EQ(Lines(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValuesRead,
    ::testing::Values(
        RangeCase{"StageZero", R"({"currentStage": 0})", [](const PlayerData& d) { EXPECT_EQ(d.currentStage, 1); }},
        RangeCase{"RoundNegative", R"({"currentRound": -3})",
                  [](const PlayerData& d) { EXPECT_EQ(d.currentRound, 1); }},
        RangeCase{"GoldNegative", R"({"gold": -5})", [](const PlayerData& d) { EXPECT_EQ(d.gold, 0); }},
        RangeCase{"PriceNegative", R"({"useGold": -1})", [](const PlayerData& d) { EXPECT_EQ(d.useGold, 0); }},
        RangeCase{"ItemLevelZero", R"({"fieldItems": [{"itemType": 1, "level": 0, "posX": 5, "posY": 6}]})",
                  [](const PlayerData& d) {
                    // Asserted before indexing, so that a dropped record fails the test instead of
                    // reading past the end of the list.
                    ASSERT_EQ(d.fieldItems.size(), 1u);
                    EXPECT_EQ(d.fieldItems[0].level, 1);
                    // The position is untouched, so only the bad level was raised from 0 to 1 and
                    // the rest of the record was kept.
                    EXPECT_EQ(d.fieldItems[0].posX, 5);
                  }},
        RangeCase{"SlotLevelZero", R"({"equippedSlots": [{"slotPath": "A/B", "itemType": 0, "level": 0}]})",
                  [](const PlayerData& d) {
                    ASSERT_EQ(d.equippedSlots.size(), 1u);
                    EXPECT_EQ(d.equippedSlots[0].level, 1);
                  }},
        RangeCase{"PositionBeyondFloat", R"({"fieldItems": [{"itemType": 2, "level": 1, "posX": 1e39, "posY": 4}]})",
                  [](const PlayerData& d) {
                    ASSERT_EQ(d.fieldItems.size(), 1u);
                    // 1e39 is above the largest float, about 3.4e38, and could turn into infinity.
                    // An infinite position would later make Save refuse the whole record.
                    EXPECT_TRUE(std::isfinite(d.fieldItems[0].posX));
                    EXPECT_EQ(d.fieldItems[0].posY, 4);
                  }},
        RangeCase{"UnknownItemKind", R"({"fieldItems": [{"itemType": 9, "level": 1}, {"itemType": 3, "level": 2}]})",
                  [](const PlayerData& d) {
                    // Kept as written: the board's restore skips it with its own warning.
                    ASSERT_EQ(d.fieldItems.size(), 2u);
                    // The number survives in the enum although no kind has it, and the record
                    // keeps its place, so the indexes in later warnings match the file.
                    EXPECT_EQ(int(d.fieldItems[0].itemType), 9);
                    EXPECT_EQ(d.fieldItems[1].itemType, MergeItemType::AttackSpeedPotion);
                  }},
        RangeCase{"AbsentKeys", R"({"gold": 120, "currentStage": 2})",
                  [](const PlayerData& d) {
                    PlayerData expected;
                    expected.gold = 120;
                    expected.currentStage = 2;
                    // Comparing the whole record shows that every key missing from the file took
                    // its default.
                    EXPECT_EQ(d, expected);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveManagerTest, EveryCorruptSaveIsKeptUnderItsOwnName) {
  // One text that does not parse, one that is not an object and one with a wrong type. Each Load
  // moves its file away and so frees the name for the next round.
  for (const char* text : {"{", "[]", "{\"gold\": \"x\"}"}) {
    Write(File(), text);
    EXPECT_EQ(Manager().Load(), PlayerData{});
  }
  EXPECT_THAT(FilesInSaveFolder(),
              ElementsAre("playerData.json.corrupt", "playerData.json.corrupt.1", "playerData.json.corrupt.2"));
  EXPECT_EQ(Read(Aside()), "{");
  EXPECT_EQ(Read(driver.saveDir() / "playerData.json.corrupt.1"), "[]");
  EXPECT_EQ(Read(driver.saveDir() / "playerData.json.corrupt.2"), "{\"gold\": \"x\"}");
}

// What stands in the save's place; each must be refused quickly, set aside, and never be written over.
struct UnreadableCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
  // A fragment the one error must contain, so the log states why the file was refused.
  const char* reason;
};
void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class UnreadableSave : public SaveManagerTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSave, IsSetAsideAndTheNextSaveStartsAfresh) {
  // Put in place before the manager is made. hasSaveFile is then true even for a folder, a FIFO or
  // a link, since it tells that something is there, not that it can be read.
  GetParam().make(File());
  SaveManager& save = Manager();
  EXPECT_TRUE(save.hasSaveFile());
  EXPECT_EQ(save.Load(), PlayerData{});
  EXPECT_EQ(Lines(LogLevel::Error, File().string()), 1u);
  EXPECT_EQ(Lines(LogLevel::Error, GetParam().reason), 1u);
  // symlink_status looks at the entry itself. With a link it reports the link and not its target,
  // so the check shows that the link was what got moved.
  const fs::file_type kept = fs::symlink_status(Aside()).type();
  EXPECT_NE(kept, fs::file_type::not_found) << "the unreadable save was lost";

  // The move freed the name, so an ordinary save works again and must leave the set-aside entry
  // alone.
  ASSERT_TRUE(save.Save(Sample()));
  EXPECT_EQ(save.Load(), Sample());
  EXPECT_EQ(fs::symlink_status(Aside()).type(), kept) << "the copy set aside stays as it was";
}

// Reading some of these like a normal file would not end: opening a FIFO waits for a writer, and
// /dev/zero has no last byte. The kind and size must therefore be checked before any content is
// read.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableSave,
    ::testing::Values(
        UnreadableCase{"Folder",
                       [](const fs::path& file) {
                         fs::create_directories(file);
                         // The folder is not empty, so it cannot be dropped as if it held nothing.
                         Write(file / "inside.txt", "kept");
                       },
                       "Is a directory"},
        UnreadableCase{"Fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
                       "FIFO"},
        UnreadableCase{"LinkToAFifo",
                       [](const fs::path& file) {
                         // Two levels up from the file, which puts the FIFO outside the save
                         // folder; only the link stands inside it.
                         const fs::path fifo = file.parent_path().parent_path() / "a-fifo";
                         ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
                         fs::create_symlink(fifo, file);
                       },
                       "FIFO"},
        UnreadableCase{"LinkToADevice", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
                       "device"},
        UnreadableCase{"ManyMegabytes",
                       [](const fs::path& file) {
                         // 3 << 20 is 3145728 filler characters in otherwise valid JSON, so size
                         // is the only ground for refusing it.
                         std::string big = R"({"gold": 99, "pad": ")" + std::string(3 << 20, 'x') + "\"}";
                         Write(file, big);
                       },
                       "above the limit"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder whose path is so long that the save fits under the length limit and its set-aside name does not:
// the one way to make the rename fail here, even for root, while the folder stays writable.
fs::path FolderWithRoomForTheSaveOnly(const fs::path& base) {
  constexpr size_t kPathMax = 4095;  // bytes, without the terminating NUL
  const size_t saveName = std::string_view("/playerData.json").size();
  // "/playerData.json" is 16 bytes, so the folder gets 4095 - 16 - 2 = 4077. The save's path is
  // then 4093 bytes and fits, while the set-aside path has 4101 and does not.
  const size_t wanted = kPathMax - saveName - 2;  // the save fits; ".corrupt" (8 more) does not
  fs::path dir = base;
  while (dir.string().size() < wanted) {
    // The 1 is for the separator that /= adds. At 4000 bytes, left is 76 and the result is 4000 +
    // 1 + 76 = 4077. Names stop at 200 characters because common file systems allow at most 255
    // bytes each. If left is 0, the separator alone fills the last byte and the loop still ends.
    const size_t left = wanted - dir.string().size() - 1;
    dir /= std::string(std::min<size_t>(left, 200), 'd');
  }
  fs::create_directories(dir);
  return dir;
}

TEST(SaveManagerRefusal, AnUnreadableSaveThatCannotBeMovedIsNeverWrittenOver) {
  TempFolder temp{"md-save-refusal"};
  const fs::path dir = FolderWithRoomForTheSaveOnly(temp.path());
  const fs::path file = dir / "playerData.json";
  fs::create_directories(file);  // stands for a save that cannot be read

  engine::log::Capture capture;
  engine::World world;
  // The world is built by hand instead of through the fixture, so that storage can be given this
  // particular folder.
  world.AddSystem<engine::StorageSystem>(engine::Paths{HeadlessDriver::SourceDataDir(), dir});
  SaveManager& save = world.CreateObject("SaveManager").AddComponent<SaveManager>();
  // Confirms that the long path reached the manager unchanged; otherwise the length calculation
  // would prove nothing.
  ASSERT_EQ(save.filePath(), file);
  // Load has to come first here: it finds the save unreadable and fails to move it, the situation
  // in which the next Save must refuse.
  EXPECT_EQ(save.Load(), PlayerData{});
  EXPECT_EQ(capture.Count("옮기지 못했습니다"), 1u);

  EXPECT_FALSE(save.Save(Sample()));
  EXPECT_EQ(capture.Count("데이터 저장 거부: " + file.string()), 1u);
  EXPECT_TRUE(fs::is_directory(file)) << "the unreadable save was replaced";
  EXPECT_EQ(capture.Count("✅ 데이터 저장 완료"), 0u);
}

TEST(SaveManagerRefusal, TheGamesBackgroundSaveRefusesTooWhenTheUnreadableSaveCannotBeSetAside) {
  TempFolder temp{"md-save-refusal-background"};
  const fs::path file = temp.path() / "playerData.json";
  // A file can be renamed over a FIFO, which is not so for a folder, so the type check at the end
  // would reveal a save that was written anyway.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);  // not a regular file: never read
  // Takes every name a set-aside copy could get, from 0 up to kMaxCopies - 1. The move then fails
  // for lack of a name, with a path of ordinary length.
  for (int n = 0; n < engine::CorruptCopy::kMaxCopies; ++n) Write(engine::CorruptCopy::CopyName(file, n), "");

  engine::log::Capture capture;
  engine::World world;
  auto& storage = world.AddSystem<engine::StorageSystem>(engine::Paths{HeadlessDriver::SourceDataDir(), temp.path()});
  SaveManager& save = world.CreateObject("SaveManager").AddComponent<SaveManager>();
  EXPECT_EQ(save.Load(), PlayerData{});
  ASSERT_EQ(capture.Count("옮기지 못했습니다"), 1u);

  save.SaveInBackground(Sample());
  // The background save may still be pending when the call returns. Waiting for it makes the log
  // counts and the file check final.
  storage.Flush();
  EXPECT_EQ(capture.Count("데이터 저장 거부: " + file.string()), 1u);
  EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::fifo) << "the unreadable save was replaced";
  EXPECT_EQ(capture.Count("✅ 데이터 저장 완료"), 0u);
}

// The turret's figures out of range keep the new game's, with a warning naming the key; the rest of the save stays.
struct FigureCase {
  const char* name;
  const char* key;
  // JSON text and not a number, so that values such as 1e39 reach the parser exactly as a file
  // would hold them.
  const char* value;
  // A pointer to member lets one test body check whichever field the case is about.
  float PlayerData::*field;
};
void PrintTo(const FigureCase& c, std::ostream* out) { *out << c.name; }

class TurretFigure : public SaveManagerTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(TurretFigure, OutOfRangeKeepsTheDefaultWithAWarning) {
  // For MaxHpZero this builds {"gold": 321, "currentRound": 4, "maxHp": 0}. The two good values
  // show that the rest of the save is still used.
  Write(File(), std::string("{\"gold\": 321, \"currentRound\": 4, \"") + GetParam().key + "\": " + GetParam().value + "}");
  const PlayerData data = Manager().Load();
  EXPECT_EQ(data.*GetParam().field, PlayerData{}.*GetParam().field);
  EXPECT_EQ(data.gold, 321);
  EXPECT_EQ(data.currentRound, 4);
  // The quotes are part of the fragment, so the warning must name this very key.
  EXPECT_EQ(Lines(LogLevel::Warning, std::string("key '") + GetParam().key + "'"), 1u);
  EXPECT_EQ(Lines(LogLevel::Error), 0u);
  EXPECT_TRUE(fs::exists(File()));
}

// Bad turret figures go back to the default, whereas negative gold is raised to 0. 1e-40 is
// positive but below the smallest normal float, about 1.2e-38, so a plain test for being above
// zero would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurretFigure,
    ::testing::Values(FigureCase{"CooldownZero", "attackCooldown", "0", &PlayerData::attackCooldown},
                      FigureCase{"CooldownNegative", "attackCooldown", "-2.5", &PlayerData::attackCooldown},
                      FigureCase{"CooldownDenormal", "attackCooldown", "1e-40", &PlayerData::attackCooldown},
                      FigureCase{"CooldownBeyondAFloat", "attackCooldown", "1e39", &PlayerData::attackCooldown},
                      FigureCase{"PowerNegative", "attackPower", "-10", &PlayerData::attackPower},
                      FigureCase{"PowerZero", "attackPower", "0", &PlayerData::attackPower},
                      FigureCase{"MaxHpZero", "maxHp", "0", &PlayerData::maxHp},
                      FigureCase{"MaxHpNegative", "maxHp", "-60", &PlayerData::maxHp}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveManagerTest, TurretFiguresInRangeAreKept) {
  // Small but valid values, which must be neither replaced by the defaults nor raised, and cause
  // no warning.
  Write(File(), R"({"attackPower": 0.5, "attackCooldown": 0.02, "maxHp": 1})");
  const PlayerData data = Manager().Load();
  EXPECT_EQ(data.attackPower, 0.5f);
  EXPECT_EQ(data.attackCooldown, 0.02f);
  EXPECT_EQ(data.maxHp, 1);
  EXPECT_EQ(Lines(LogLevel::Warning), 0u);
}

TEST_F(SaveManagerTest, ASaveIntoARemovedFolderFailsWithAnError) {
  SaveManager& save = Manager();
  // Removed after the manager was made, so the failure occurs in the write itself.
  fs::remove_all(driver.saveDir());
  // Starts as true, so the check below passes only if Save really returned false.
  bool saved = true;
  EXPECT_NO_THROW(saved = save.Save(Sample()));
  EXPECT_FALSE(saved);
  EXPECT_EQ(Lines(LogLevel::Error, File().string()), 1u);
  EXPECT_EQ(Lines(LogLevel::Info, "저장 완료"), 0u);
}

TEST_F(SaveManagerTest, ARecordWithANonFiniteNumberIsNotWrittenAndThePreviousFileStays) {
  SaveManager& save = Manager();
  ASSERT_TRUE(save.Save(Sample()));
  const std::string before = Read(File());

  PlayerData nanPower = Sample();
  // JSON has no NaN or infinity, and nlohmann would dump either as null. The record has to be
  // refused before the existing file is touched. One case is a top-level figure, the other sits
  // inside a list.
  nanPower.attackPower = std::numeric_limits<float>::quiet_NaN();
  PlayerData farItem = Sample();
  farItem.fieldItems[1].posX = std::numeric_limits<float>::infinity();
  for (const PlayerData& bad : {nanPower, farItem}) {
    bool saved = true;
    EXPECT_NO_THROW(saved = save.Save(bad));
    EXPECT_FALSE(saved);
    // Compared after each attempt, so the first refusal cannot hide behind the second.
    EXPECT_EQ(Read(File()), before);
  }
  EXPECT_EQ(Lines(LogLevel::Error, File().string()), 2u);
  EXPECT_EQ(save.Load(), Sample());
}

TEST_F(SaveManagerTest, LeavesNoTemporaryFilesBehind) {
  SaveManager& save = Manager();
  PlayerData data = Sample();
  for (int i = 0; i < 5; ++i) {
    data.gold = i;
    ASSERT_TRUE(save.Save(data));
  }
  // Adds a refused save after five good ones, so both ways out of Save are covered before the
  // folder is listed.
  data.maxHp = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(save.Save(data));
  EXPECT_THAT(FilesInSaveFolder(), ElementsAre("playerData.json"));
}

}  // namespace
}  // namespace test
