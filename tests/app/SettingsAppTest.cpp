// The two player settings seen from outside: changed through the settings panel in one run of the executable and
// shown again by the next.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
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
                                     "1.00 press 1000 292\n1.05 release 1000 292\n"
                                     "1.50 press 594 630\n1.55 release 594 630\n"
                                     "2.00 press 540 810\n2.05 release 540 810\n");
  const std::vector<std::string> common{"--headless", "--data-dir", MD_DATA_DIR, "--scene",
                                        "SampleScene", "--save-dir", saves.string()};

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

// The loudness (root mean square) of each tenth of a second of float mono samples at the clips' rate.
std::vector<double> LoudnessPerTenth(const std::vector<float>& samples) {
  constexpr size_t kTenth = 4410;
  std::vector<double> levels;
  for (size_t at = 0; at + kTenth <= samples.size(); at += kTenth) {
    double sum = 0;
    for (size_t i = at; i < at + kTenth; ++i) sum += double(samples[i]) * samples[i];
    levels.push_back(std::sqrt(sum / double(kTenth)));
  }
  return levels;
}

// The middle value of levels[from, to): a sound effect on top of the music does not move it.
double Median(std::vector<double> levels, size_t from, size_t to) {
  std::vector<double> part(levels.begin() + std::ptrdiff_t(from), levels.begin() + std::ptrdiff_t(to));
  if (part.empty()) return 0;
  std::nth_element(part.begin(), part.begin() + std::ptrdiff_t(part.size() / 2), part.end());
  return part[part.size() / 2];
}

// In a window (offscreen video, SDL's file-writing audio driver standing in for the speakers): the stage track
// sounds, and moving the music slider to 30 % makes it that much quieter at once.
TEST(SettingsApp, TheMusicIsHeardInTheWindowAndTheSliderTurnsItDown) {
  TempFolder temp("md-app-music");
  const fs::path saves = temp.path() / "save";
  temp.Write("save/playerData.json", R"({"currentStage": 1, "currentRound": 1})");  // no guide over the panel
  const fs::path sound = temp.path() / "sound.raw";
  const fs::path script = temp.Write("music.txt",
                                     "2.50 press 1000 292\n2.55 release 1000 292\n"
                                     "3.00 press 594 630\n3.05 release 594 630\n");
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", sound.string().c_str(), 1);
  // The window's graphics drivers, loaded and unloaded by SDL, leave allocations behind at exit that a sanitized
  // build would report as leaks it cannot place; the game's own leaks are checked by every headless run.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  const std::string sanitizerBefore = sanitizer ? sanitizer : "";
  const std::string sanitizerHere = sanitizerBefore.empty() ? "detect_leaks=0" : sanitizerBefore + ":detect_leaks=0";
  ::setenv("ASAN_OPTIONS", sanitizerHere.c_str(), 1);
  auto run = GameProcess::Run({"--data-dir", MD_DATA_DIR, "--scene", "SampleScene", "--save-dir", saves.string(),
                               "--frames", "360", "--fixed-dt", "--input-script", script.string()},
                              120);
  ::unsetenv("SDL_DISKAUDIOFILE");
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_VIDEODRIVER");
  if (sanitizer)
    ::setenv("ASAN_OPTIONS", sanitizerBefore.c_str(), 1);
  else
    ::unsetenv("ASAN_OPTIONS");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_THAT(run.output, ::testing::HasSubstr("Sound plays through sdl:disk")) << run.output;

  std::ifstream in(sound, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  // The slider moves halfway through the frames: compare the first third of the music with its last sixth, counted
  // from where the music begins, so a slow start-up (a sanitized build) does not matter.
  const std::vector<double> levels = LoudnessPerTenth(samples);
  size_t onset = 0;
  while (onset < levels.size() && levels[onset] < 0.01) ++onset;
  ASSERT_GT(levels.size(), onset + 20) << "the run wrote too little music";
  const size_t heard = levels.size() - onset;
  const double before = Median(levels, onset, onset + heard / 3);
  const double after = Median(levels, levels.size() - heard / 6, levels.size());
  EXPECT_GT(before, 0.05) << "the stage track is heard";
  EXPECT_NEAR(after / before, 0.3, 0.05) << "before " << before << ", after " << after;
}

}  // namespace
}  // namespace test
