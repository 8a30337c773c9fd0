// The stage editor as an author drives the executable headless: `--scene StageEditor`, scripted mouse, keys and
// typed text, the wave files it leaves in the data folder given by --data-dir.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

#include "GameProcess.h"
#include "support/TempFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;


// Scripts use the controls' reference points (1080 x 1920): the kind dropdown (640, 148) and its fifth option,
// "소형근거리" (640, 534), the name field (440, 258), save (750, 258) and load (950, 258).
class StageEditorApp : public ::testing::Test {
 protected:
  // Each test edits its own copy of the data folder, so the waves it saves never land in
  // MD_DATA_DIR. The copy needs temp_, which is built before this body runs.
  StageEditorApp() { fs::copy(MD_DATA_DIR, Data(), fs::copy_options::recursive); }
  fs::path Data() const { return temp_.path() / "data"; }
  fs::path Stages() const { return Data() / "Resources" / "Stages"; }

  GameProcess::Result Run(const std::string& script, int frames) {
    const fs::path file = temp_.Write("editor.txt", script);
    return GameProcess::Run({"--headless", "--scene", "StageEditor", "--data-dir", Data().string(), "--save-dir",
                             (temp_.path() / "save").string(), "--frames", std::to_string(frames), "--input-script",
                             file.string(), "--dump-scene", (temp_.path() / "scene.json").string()});
  }
  // A missing file makes the parse throw, which fails the test. A file without "enemies" gives
  // null, whose size is 0.
  nlohmann::json Enemies(const std::string& name) const {
    std::ifstream in(Stages() / (name + ".json"));
    return nlohmann::json::parse(in)["enemies"];
  }
  // Covers the whole temp folder, not just Stages(), so a name that climbs out, such as "../x"
  // landing in Resources, shows up too. The sizes reveal an overwritten file only when its length
  // changes. The script and the scene dump are left out because Run itself produces them.
  std::map<std::string, uintmax_t> Listing() const {
    std::map<std::string, uintmax_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(temp_.path()))
      if (entry.is_regular_file() && entry.path().filename() != "editor.txt" && entry.path().filename() != "scene.json")
        files[entry.path().string()] = entry.file_size();
    return files;
  }

  TempFolder temp_{"md-editor-app"};
};

TEST_F(StageEditorApp, ThreeEnemiesOfTwoKindsSavedThenAFourthPlacedAndTheFileLoaded) {
  // Each move followed by ESC places one enemy at the pointer: one of the starting kind, then two
  // after the dropdown pick, and a fourth only after the save, so the load has something to
  // discard. The nine BACKSPACEs clear the nine letters of "test_wave" before the new name is
  // typed. The last event is at 1.65 s, so the frame count passed to Run must reach past it.
  const std::string script =
      "0.10 move 300 900\n"
      "0.15 key ESC\n"
      "0.20 press 640 148\n0.25 release 640 148\n0.30 press 640 534\n0.35 release 640 534\n"
      "0.40 move 700 1300\n"
      "0.45 key ESC\n"
      "0.50 move 500 1000\n"
      "0.55 key ESC\n"
      "0.60 press 440 258\n0.65 release 440 258\n"
      "0.70 text test_wave\n"
      "0.75 key ENTER\n"
      "0.80 press 750 258\n0.85 release 750 258\n"
      "0.90 move 540 1500\n"
      "0.95 key ESC\n"
      "1.00 press 950 258\n1.05 release 950 258\n"
      // What the load brought back, saved under another name to compare.
      "1.10 press 440 258\n1.15 release 440 258\n"
      "1.20 key BACKSPACE\n1.23 key BACKSPACE\n1.26 key BACKSPACE\n1.29 key BACKSPACE\n1.32 key BACKSPACE\n"
      "1.35 key BACKSPACE\n1.38 key BACKSPACE\n1.41 key BACKSPACE\n1.44 key BACKSPACE\n"
      "1.50 text reloaded\n"
      "1.55 key ENTER\n"
      "1.60 press 750 258\n1.65 release 750 258\n";
  const auto result = Run(script, 110);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("✅ Stage saved to " + (Stages() / "test_wave.json").string()));
  EXPECT_THAT(result.output, HasSubstr("✅ Stage loaded from Resources/Stages/test_wave.json"));
  EXPECT_THAT(result.output, Not(HasSubstr("[E]")));

  const nlohmann::json saved = Enemies("test_wave");
  // Must stop here on a wrong count: indexing a const json array out of range is undefined.
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0]["enemyType"], 0);
  EXPECT_EQ(saved[1]["enemyType"], 4);
  EXPECT_EQ(saved[2]["enemyType"], 4);
  EXPECT_EQ(Enemies("reloaded"), saved) << "the same three at the same places, the fourth gone";

  std::ifstream in(temp_.path() / "scene.json");
  // Three copies in the final scene show that loading replaces what was placed; adding to it would
  // leave 4 + 3 = 7.
  int copies = 0;
  for (const auto& object : nlohmann::json::parse(in))
    if (object["path"].get<std::string>().ends_with("(Clone)")) ++copies;
  EXPECT_EQ(copies, 3);
}

TEST_F(StageEditorApp, ARefusedNameWritesNothingAndSaysWhy) {
  for (const char* name : {"../x", "/abs/x", "a/b", "CON", " x"}) {
    // Taken anew for each name, because the runs share one temp folder.
    const auto before = Listing();
    const std::string script = std::string("0.10 move 540 1200\n0.15 key ESC\n0.20 press 440 258\n0.25 release 440 258\n") +
                               "0.30 text " + name + "\n0.35 key ENTER\n0.40 press 750 258\n0.45 release 750 258\n";
    const auto result = Run(script, 40);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("⚠️ 쓸 수 없는 파일 이름입니다 '" + std::string(name) + "'")) << name;
    EXPECT_THAT(result.output, Not(HasSubstr("Stage saved"))) << name;
    EXPECT_EQ(Listing(), before) << name;
  }
  EXPECT_FALSE(fs::exists(temp_.path() / "x.json"));
  // Listing cannot see this one: joining an absolute path to a folder with fs::path drops the
  // folder, so "/abs/x" would end up outside temp_.
  EXPECT_FALSE(fs::exists("/abs"));
}

}  // namespace
}  // namespace test
