// The merge board as a player drives the executable: scripted taps and a hold on the spawn button, then the
// arrangement button, read back from the scene dump.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <vector>

#include "GameProcess.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// Reference points of the board's buttons (1080 x 1920).
constexpr const char* kScript =
    "# one tap, then a hold until the gold runs out, then the arrangement button\n"
    "0.30 press 540 1810\n"
    "0.35 release 540 1810\n"
    "0.60 press 540 1810\n"
    "1.40 release 540 1810\n"
    "2.20 press 120 1810\n"
    "2.25 release 120 1810\n";

TEST(BoardApp, BuysUntilTheGoldRunsOutAndArrangesTheItemsInRows) {
  TempFolder temp("md-board-app");
  const fs::path script = temp.Write("board.txt", kScript);
  const fs::path dump = temp.path() / "scene.json";
  auto result = GameProcess::Run({"--headless", "--save-dir", (temp.path() / "save").string(), "--data-dir",
                                  MD_DATA_DIR, "--scene", "SampleScene", "--frames", "180", "--seed", "3",
                                  "--input-script", script.string(),
                                  "--dump-scene", dump.string()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, ::testing::Not(::testing::HasSubstr("[E]")));
  std::ifstream in(dump);
  const nlohmann::json scene = nlohmann::json::parse(in);

  std::vector<nlohmann::json> items;
  std::string count, price;
  for (const auto& object : scene) {
    const std::string path = object.value("path", "");
    if (object.contains("mergeItemType") && path.find("/MergeField/") != std::string::npos) items.push_back(object);
    if (path.ends_with("/MergeItemCountText")) count = object.value("text", "");
    if (path.ends_with("/UseGoldText")) price = object.value("text", "");
  }
  // The tap, eight purchases in the 0.8 s hold and release, at prices 0, 1, 2, ...: nine items for 36 of the 50 gold;
  // a first run adds the guide's two swords.
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(count, "11/27");
  EXPECT_EQ(price, "9");
  // Arranged: rows of nine, the first full, items a full cell apart within a row.
  std::map<long, std::vector<double>> rows;
  for (const auto& item : items) {
    EXPECT_GE(item["level"].get<int>(), 1);
    rows[std::lround(item["rect"][1].get<double>())].push_back(item["rect"][0].get<double>());
  }
  ASSERT_EQ(rows.size(), 2u) << "eleven items fill a row of nine and start a second";
  std::vector<size_t> sizes;
  for (auto& [y, xs] : rows) {
    sizes.push_back(xs.size());
    std::sort(xs.begin(), xs.end());
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 108.9, 0.5);
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<size_t>{2, 9}));
}

}  // namespace
}  // namespace test
