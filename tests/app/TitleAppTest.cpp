// The executable starts on the title; a tap on its start button leads into the battle scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

#include "GameProcess.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::set<std::string> PathsIn(const fs::path& dump) {
  std::ifstream in(dump);
  const nlohmann::json scene = nlohmann::json::parse(in);
  std::set<std::string> paths;
  for (const auto& object : scene) paths.insert(object.value("path", ""));
  return paths;
}

class TitleApp : public ::testing::Test {
 protected:
  GameProcess::Result Run(int frames, const std::string& script) {
    std::vector<std::string> args{"--headless", "--save-dir", (temp_.path() / "save").string(), "--data-dir",
                                  MD_DATA_DIR, "--frames", std::to_string(frames), "--dump-scene", Dump().string()};
    if (!script.empty()) {
      args.push_back("--input-script");
      args.push_back(temp_.Write("input.txt", script).string());
    }
    return GameProcess::Run(args);
  }
  fs::path Dump() const { return temp_.path() / "scene.json"; }

  TempFolder temp_{"md-title-app"};
};

TEST_F(TitleApp, TheGameStartsOnTheTitle) {
  auto result = Run(60, "");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("Started scene 'Title'"));
  EXPECT_THAT(result.output, Not(HasSubstr("[E]")));
  const auto paths = PathsIn(Dump());
  EXPECT_TRUE(paths.count("Canvas/StartButton"));
  EXPECT_FALSE(paths.count("Managers/GameManager"));
  // The title writes no save: that starts with the battle.
  EXPECT_FALSE(fs::exists(temp_.path() / "save" / "playerData.json"));
}

TEST_F(TitleApp, ATapOnStartLeadsIntoTheBattleScene) {
  // The start button in 1080 x 1920 reference pixels; the battle scene opens 4.5 s after the tap.
  auto result = Run(420, "1.00 press 540 1565\n1.05 release 540 1565\n");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, Not(HasSubstr("[E]")));
  EXPECT_THAT(result.output, HasSubstr("s1r1.json")) << "the first wave was loaded";
  const auto paths = PathsIn(Dump());
  EXPECT_FALSE(paths.count("Canvas/StartButton"));
  EXPECT_TRUE(paths.count("Managers/GameManager"));
  EXPECT_TRUE(paths.count("Canvas/HUD/CurrentStageText"));
}

}  // namespace
}  // namespace test
