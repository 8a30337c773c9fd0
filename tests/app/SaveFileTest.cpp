// The save file and the pools, seen from outside: what a headless run logs, leaves in its save folder and dumps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "GameProcess.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Binary mode keeps the bytes exactly as they are on disk, which the truncated-save test relies
// on. A file that cannot be opened gives an empty string, so a caller expecting JSON fails in the
// parse.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The output lines of one level ("[E]", "[W]") that hold a fragment.
size_t LinesWith(const std::string& output, std::string_view level, std::string_view fragment) {
  size_t n = 0;
  std::istringstream in(output);
  // rfind with position 0 can only match at the line's start, so a "[E]" further in does not
  // count. A line holding the fragment twice still counts once.
  for (std::string line; std::getline(in, line);)
    if (line.rfind(level, 0) == 0 && line.find(fragment) != std::string::npos) ++n;
  return n;
}

class HeadlessSave : public ::testing::Test {
 protected:
  // temp_ is built before this body runs. The folder has to exist up front because an ofstream
  // creates no folders, and one test writes its save before the game starts.
  HeadlessSave() { fs::create_directories(SaveDir()); }
  fs::path SaveDir() const { return temp_.path() / "save"; }
  fs::path SaveFile() const { return SaveDir() / "playerData.json"; }
  std::vector<std::string> Run(std::vector<std::string> extra) const {
    // Straight into the battle scene, which reads and writes the save; the title touches neither.
    std::vector<std::string> args{"--headless", "--data-dir", MD_DATA_DIR, "--save-dir", SaveDir().string(),
                                  "--scene", "SampleScene"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  TempFolder temp_{"md-app-save"};
};

TEST_F(HeadlessSave, ANewGameSaysThereIsNoSaveAndWritesNone) {
  auto result = GameProcess::Run(Run({"--frames", "120"}));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_GE(LinesWith(result.output, "[W]", "⚠️ 저장된 데이터가 없습니다. 새 데이터 생성"), 1u) << result.output;
  EXPECT_THAT(result.output, Not(HasSubstr("[E]")));
  EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(HeadlessSave, ATruncatedSaveIsMovedAsideAndTheGameRunsOn) {
  // The text breaks off inside a key, so it cannot parse as JSON.
  const std::string truncated = "{\n  \"attackPower\": 10.0,\n  \"attackCooldown\": 1.5,\n  \"maxH";
  std::ofstream(SaveFile(), std::ios::binary) << truncated;
  auto result = GameProcess::Run(Run({"--frames", "30"}));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_GE(LinesWith(result.output, "[E]", SaveFile().string()), 1u) << result.output;
  EXPECT_THAT(result.output, HasSubstr("Quit after 30 frames"));
  const fs::path aside = SaveDir() / "playerData.json.corrupt";
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(Read(aside), truncated);
}

TEST_F(HeadlessSave, TheSceneDumpShowsEveryPoolWithItsCopiesWaiting) {
  const fs::path dump = temp_.path() / "scene.json";
  auto result = GameProcess::Run(Run({"--frames", "1", "--dump-scene", dump.string()}));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const nlohmann::json objects = nlohmann::json::parse(Read(dump));
  const nlohmann::json pools = nlohmann::json::parse(Read(fs::path(MD_DATA_DIR) / "pools.json"))["pools"];
  // An empty pool list would skip the loop and pass without checking anything.
  ASSERT_FALSE(pools.empty());
  for (const auto& pool : pools) {
    const std::string name = pool["poolName"];
    SCOPED_TRACE(name);
    std::string holder;
    // There is no early break: if several paths match, the last one in the dump is used.
    for (const auto& object : objects) {
      const std::string path = object["path"];
      // The holder sits under the pool manager, wherever the scene puts that.
      if (path == "ObjectPool/" + name || path.ends_with("/ObjectPool/" + name)) holder = path;
    }
    ASSERT_FALSE(holder.empty()) << "no holder for the pool";
    size_t copies = 0;
    for (const auto& object : objects) {
      const std::string path = object["path"];
      // Only direct children count. With the holder "ObjectPool/Arrow" (16 characters) the search
      // starts at 17, past the separator: "ObjectPool/Arrow/A" is counted, "ObjectPool/Arrow/A/B"
      // has a further slash and is skipped. The slash added to the prefix keeps a pool named
      // "Arrow2" out of the count for "Arrow".
      if (!path.starts_with(holder + "/") || path.find('/', holder.size() + 1) != std::string::npos) continue;
      ++copies;
      EXPECT_FALSE(object["active"].get<bool>()) << path;
    }
    EXPECT_EQ(copies, pool["poolCount"].get<size_t>());
  }
}

}  // namespace
}  // namespace test
