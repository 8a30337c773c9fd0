// The two player settings seen from outside: changed through the settings panel in one run of the executable and
// shown again by the next.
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

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

// The dump entry of one scene object.
nlohmann::json Dumped(const nlohmann::json& dump, const std::string& path) {
  for (const auto& object : dump)
    if (object["path"] == path) return object;
  ADD_FAILURE() << "no '" << path << "' in the dump";
  return {};
}

TEST(SettingsApp, VibrationOffAndTheMusicAtThirtyPercentSurviveARestart) {
  TempFolder temp("md-app-settings");
  const fs::path saves = temp.path() / "save";
  fs::create_directories(saves);
  // Opens the settings panel, sets the music slider at 30 % of its track (x 480 to 860) and switches vibration off.
  const fs::path script = temp.Write("settings.txt",
                                     "1.00 press 1000 170\n1.05 release 1000 170\n"
                                     "1.50 press 594 630\n1.55 release 594 630\n"
                                     "2.00 press 540 810\n2.05 release 540 810\n");
  const std::vector<std::string> common{"--headless", "--data-dir", MD_DATA_DIR, "--save-dir", saves.string()};

  auto args = common;
  args.insert(args.end(), {"--frames", "180", "--input-script", script.string()});
  auto first = GameProcess::Run(args);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const nlohmann::json stored = ReadJson(saves / "settings.json");
  EXPECT_NEAR(stored.value("BGMVolume", -1.0), 0.3, 0.01) << stored.dump();
  EXPECT_EQ(stored.value("HapticEnabled", -1), 0) << stored.dump();

  const fs::path dumpFile = temp.path() / "dump.json";
  args = common;
  args.insert(args.end(), {"--frames", "10", "--dump-scene", dumpFile.string()});
  auto second = GameProcess::Run(args);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const nlohmann::json dump = ReadJson(dumpFile);
  const nlohmann::json slider = Dumped(dump, "Canvas/SettingsPanel/BGMVolumeSlider");
  const nlohmann::json toggle = Dumped(dump, "Canvas/SettingsPanel/HapticToggle");
  const nlohmann::json music = Dumped(dump, "Managers/BGM");
  EXPECT_NEAR(slider.value("value", -1.0), 0.3, 0.01) << slider.dump();
  EXPECT_EQ(toggle.value("value", true), false) << toggle.dump();
  EXPECT_EQ(music.value("clip", ""), "stage") << music.dump();
  EXPECT_TRUE(music.value("playing", false)) << music.dump();
  EXPECT_NEAR(music.value("volume", -1.0), 0.3, 0.01) << "the music plays at the kept volume: " << music.dump();
}

}  // namespace
}  // namespace test
