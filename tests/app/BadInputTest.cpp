// Hostile files and flags against the real executable, one row each: how it ends (exit status), the one line that
// says why, and what is left in the save folder afterwards. Nothing may hang, and no progress may be lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "GameProcess.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// The folders of one run; the data folder is copied only when a row changes it.
class Folders {
 public:
  // The save folder exists before any setup runs, so rows can put files straight into it.
  Folders() { fs::create_directories(Save()); }
  fs::path Save() const { return temp_.path() / "save"; }
  // The first call copies the data folder and later calls return the same copy. The flag is needed
  // because a second fs::copy would throw on the files already there.
  fs::path Data() {
    if (!copied_) {
      fs::copy(MD_DATA_DIR, temp_.path() / "data", fs::copy_options::recursive);
      copied_ = true;
    }
    return temp_.path() / "data";
  }
  // The answer changes once Data() has been called, so ask only after a row's setup has finished.
  fs::path DataDir() const { return copied_ ? temp_.path() / "data" : fs::path(MD_DATA_DIR); }
  fs::path Root() const { return temp_.path(); }
  // Binary mode keeps the bytes as given, and the temporary stream closes the file before the call
  // returns.
  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

 private:
  TempFolder temp_{"md-bad-input"};
  bool copied_ = false;
};

// One row of the table. `name` becomes part of the test's name, so it must be unique and hold only
// letters and digits.
struct BadInput {
  const char* name;
  // Prepares the folders; returns the flags beyond --headless, --data-dir and --save-dir.
  std::function<std::vector<std::string>(Folders&)> setup;
  int exitCode;
  const char* level;  // "[E]" or "[W]"
  std::vector<std::string> line;  // fragments of one line at that level
  std::vector<std::string> filesAfter;  // the save folder's names, sorted
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it, a
// failure would show the struct as raw bytes.
void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }

// directory_iterator gives entries in no fixed order, hence the sort. Names starting with a dot
// are listed too, so a leftover temporary file would show up in the comparison.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The fragments may stand in any order but must share one line that begins with the level; pieces
// spread over several lines do not count.
bool HasLine(const std::string& output, const std::string& level, const std::vector<std::string>& fragments) {
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    // rfind with position 0 can match only at the start, so this skips lines that merely contain
    // the level further on.
    if (line.rfind(level, 0) != 0) continue;
    if (std::all_of(fragments.begin(), fragments.end(),
                    [&](const std::string& f) { return line.find(f) != std::string::npos; }))
      return true;
  }
  return false;
}

const std::vector<std::string> kShort{"--frames", "30"};

// Writes the save and returns the usual flags, so that a row's setup can be a single expression.
std::vector<std::string> Save(Folders& f, const std::string& text) {
  Folders::Write(f.Save() / "playerData.json", text);
  return kShort;
}

class BadInputRow : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputRow, EndsAsItShouldSaysWhyAndLosesNothing) {
  Folders folders;
  // Setup has to run before the arguments are built, because it may switch DataDir to the copy.
  std::vector<std::string> args = GetParam().setup(folders);
  std::vector<std::string> all{"--headless", "--scene", "SampleScene", "--data-dir", folders.DataDir().string(),
                               "--save-dir", folders.Save().string()};
  all.insert(all.end(), args.begin(), args.end());
  const auto result = GameProcess::Run(all, 30);
  EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.output;
  EXPECT_TRUE(HasLine(result.output, GetParam().level, GetParam().line))
      << "no " << GetParam().level << " line with " << ::testing::PrintToString(GetParam().line) << " in:\n"
      << result.output;
  // The comparison is exact: an unexpected file fails the row just as a missing one does. Rows
  // with an empty list show that a refused start wrote nothing, not even settings.json.
  EXPECT_EQ(Names(folders.Save()), GetParam().filesAfter);
  EXPECT_THAT(result.output, ::testing::Not(::testing::HasSubstr("internal error")));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadInputRow,
    ::testing::Values(
        BadInput{"SaveIsAFifo",
                 [](Folders& f) {
                   // Nothing ever opens the other end, so an ordinary blocking open for reading
                   // would wait forever; the game has to notice the file type first.
                   EXPECT_EQ(::mkfifo((f.Save() / "playerData.json").c_str(), 0644), 0);
                   return kShort;
                 },
                 0, "[E]", {"playerData.json", "FIFO, not a regular file", "playerData.json.corrupt"},
                 {"playerData.json.corrupt", "settings.json"}},
        BadInput{"SaveLinksToADevice",
                 [](Folders& f) {
                   // /dev/zero never reaches an end, so reading it like a file would never finish.
                   fs::create_symlink("/dev/zero", f.Save() / "playerData.json");
                   return kShort;
                 },
                 0, "[E]", {"device, not a regular file"}, {"playerData.json.corrupt", "settings.json"}},
        BadInput{"SaveIsAFolder",
                 [](Folders& f) {
                   // On Linux a folder can be opened for reading and fails only at the read
                   // itself, which is where the "Is a directory" text comes from.
                   fs::create_directories(f.Save() / "playerData.json");
                   return kShort;
                 },
                 0, "[E]", {"playerData.json", "Is a directory"}, {"playerData.json.corrupt", "settings.json"}},
        BadInput{"SaveOfManyMegabytes",
                 [](Folders& f) { return Save(f, "{\"gold\": 5, \"pad\": \"" + std::string(5 << 20, 'x') + "\"}"); },
                 0, "[E]", {"playerData.json", "above the limit"}, {"playerData.json.corrupt", "settings.json"}},
        BadInput{"ASecondCorruptSaveKeepsTheFirst",
                 [](Folders& f) {
                   // The plain .corrupt name is taken beforehand, so the new broken save has to
                   // move to .corrupt.1 and both names must be there afterwards.
                   Folders::Write(f.Save() / "playerData.json.corrupt", "{");
                   return Save(f, "[1, 2");
                 },
                 0, "[E]", {"playerData.json.corrupt.1"},
                 {"playerData.json.corrupt", "playerData.json.corrupt.1", "settings.json"}},
        BadInput{"SaveWithANumberBeyondADouble", [](Folders& f) { return Save(f, R"({"gold": 1e400})"); }, 0, "[E]",
                 {"key 'gold': 1e400 is beyond the range of a number"}, {"playerData.json.corrupt", "settings.json"}},
        BadInput{"HarmlessTurretFigures",
                 [](Folders& f) { return Save(f, R"({"attackCooldown": 0, "attackPower": -3, "currentStage": 2})"); },
                 0, "[W]", {"key 'attackCooldown': 0 is out of range"}, {"playerData.json", "settings.json"}},
        BadInput{"StaleTemporaryFiles",
                 [](Folders& f) {
                   // One leftover for each of the two files the game saves, which makes the 2 in
                   // the expected message; the second is empty, so size must not matter.
                   Folders::Write(f.Save() / ".playerData.json.tmp-Ab12Cd", "{\"gold\": 1");
                   Folders::Write(f.Save() / ".settings.json.tmp-0a0a0a", "");
                   return kShort;
                 },
                 0, "[W]", {"removed 2 temporary file(s)"}, {"settings.json"}},
        BadInput{"SettingsIsAFifo",
                 [](Folders& f) {
                   // The same blocking trap as for the save, but settings count for less: a
                   // warning is enough, and no .corrupt file is expected.
                   EXPECT_EQ(::mkfifo((f.Save() / "settings.json").c_str(), 0644), 0);
                   return kShort;
                 },
                 0, "[W]", {"settings.json", "FIFO, not a regular file"}, {"settings.json"}},
        BadInput{"SettingsWithANumberBeyondADouble",
                 [](Folders& f) {
                   Folders::Write(f.Save() / "settings.json", R"({"BGMVolume": 1e400, "HapticEnabled": 0})");
                   return kShort;
                 },
                 0, "[W]", {"settings.json", "key 'BGMVolume': dropping 1e400"}, {"settings.json"}},
        BadInput{"AppJsonWithANumberBeyondADouble",
                 [](Folders& f) {
                   // A double ends near 1.8e308, so 1e400 is well-formed JSON that no double can
                   // hold. Calling Data() here is also what makes the run use the changed copy.
                   Folders::Write(f.Data() / "app.json",
                                  R"({"windowTitle": "x", "windowSize": {"width": 540, "height": 960},
                                      "referenceResolution": {"width": 1080, "height": 1920},
                                      "targetFrameRate": 1e400})");
                   return kShort;
                 },
                 2, "[E]", {"app.json: key 'targetFrameRate': 1e400 is beyond the range of a number"}, {}},
        BadInput{"StagesJsonWithANumberBeyondADouble",
                 [](Folders& f) {
                   std::ifstream in(f.Data() / "stages.json");
                   std::stringstream text;
                   text << in.rdbuf();
                   std::string stages = text.str();
                   // The insertion turns "monsterGold": 5 into "monsterGold": 1e400, "was": 5,
                   // which keeps the document well formed and the old value in place. The search
                   // needs exactly one space after the colon, and the first match is the one the
                   // expected key path names.
                   const size_t at = stages.find("\"monsterGold\": ");
                   EXPECT_NE(at, std::string::npos);
                   stages.insert(at + std::string("\"monsterGold\": ").size(), "1e400, \"was\": ");
                   Folders::Write(f.Data() / "stages.json", stages);
                   return kShort;
                 },
                 2, "[E]", {"stages.json: key 'stages[0].roundData[0].monsterGold': 1e400 is beyond"}, {}},
        BadInput{"ALaterWaveWithANumberBeyondADouble",
                 [](Folders& f) {
                   // Unlike a bad number in app.json or stages.json, this one is logged as an
                   // error while the run still ends with status 0, and the save stays under its
                   // own name.
                   Folders::Write(f.Data() / "Resources" / "Stages" / "s9r2.json",
                                  R"({"enemies": [{"enemyType": 1, "position": {"x": 0, "y": -1e400}}]})");
                   return Save(f, R"({"currentStage": 1, "currentRound": 2})");
                 },
                 0, "[E]", {"Stages/s9r2", "key 'enemies[0].position.y': -1e400 is beyond"},
                 {"playerData.json", "settings.json"}},
        BadInput{"FramesBeyondSixtyFourBits",
                 [](Folders&) { return std::vector<std::string>{"--frames", "18446744073709551616"}; },
                 2, "[E]", {"--frames", "out of range"}, {}},
        BadInput{"SeedBeyondSixtyFourBits",
                 [](Folders&) { return std::vector<std::string>{"--frames", "1", "--seed", "99999999999999999999"}; },
                 2, "[E]", {"--seed", "out of range"}, {}},
        BadInput{"DumpSceneOntoAFolder",
                 [](Folders& f) {
                   // The save folder already exists, so the refusal must come from its being a
                   // folder and not from a missing path.
                   return std::vector<std::string>{"--frames", "1", "--dump-scene", f.Save().string()};
                 },
                 2, "[E]", {"--dump-scene", "it is a folder"}, {}},
        BadInput{"ScreenshotIntoAFolderThatCannotBeWritten",
                 [](Folders&) { return std::vector<std::string>{"--frames", "1", "--screenshot", "/proc/last.png"}; },
                 2, "[E]", {"--screenshot", "cannot be written"}, {}},
        BadInput{"AnInputScriptKeyBeyondAnInt",
                 [](Folders& f) {
                   // The script lies beside the save folder, not in it, so the list of files
                   // afterwards stays empty.
                   const fs::path script = f.Root() / "keys.txt";
                   // 4294967301 is 2^32 + 5: cut down to 32 bits it would become 5 and pass for
                   // the real key F5.
                   Folders::Write(script, "0.1 key F4294967301\n");
                   return std::vector<std::string>{"--frames", "10", "--input-script", script.string()};
                 },
                 2, "[E]", {"keys.txt: line 1", "unknown key 'F4294967301'"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
