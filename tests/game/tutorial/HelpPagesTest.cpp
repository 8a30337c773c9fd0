// The help panels' authored pages: what data/help.json must hold, and how a broken file is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/LoadError.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/HelpPictures.h"
#include "game/tutorial/HelpPages.h"
#include "game/scenes/HelpPictures.h"
#include "support/HeadlessDriver.h"
#include "support/TempFolder.h"

namespace test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// Reads the source tree's file directly, without a driver or a scene. Load also receives the known
// picture names, since it refuses a page whose picture is not among them.
TEST(HelpPages, TheGamesPagesAreKoreanAndEachPanelHasSeveral) {
  const game::HelpPages help =
      game::HelpPages::Load(HeadlessDriver::SourceDataDir() / "help.json", game::help_pictures::Names());
  for (std::string_view panel : game::HelpPages::PanelNames()) {
    // Adds the panel's name to failures inside the loop, which would otherwise not tell which
    // panel they belong to.
    SCOPED_TRACE(std::string(panel));
    const auto& pages = help.For(panel);
    EXPECT_GE(pages.size(), 2u);
    // One matching lead byte anywhere in the text is enough, so a page may mix Korean with digits
    // or Latin words. For example, 제 is U+C81C, stored as EC A0 9C, and matches on 0xEC.
    for (const game::HelpPage& page : pages) {
      // Hangul syllables are three bytes in UTF-8, starting 0xEA to 0xED.
      EXPECT_TRUE(page.text.find('\xEA') != std::string::npos || page.text.find('\xEB') != std::string::npos ||
                  page.text.find('\xEC') != std::string::npos || page.text.find('\xED') != std::string::npos)
          << page.text;
      EXPECT_TRUE(game::help_pictures::IsPicture(page.picture));
    }
  }
}

// One broken file: json is its whole content, and reason is a part of the expected message, not
// the full text.
struct BadHelp {
  const char* name;
  const char* json;
  const char* reason;
};

class BadHelpFile : public ::testing::TestWithParam<BadHelp> {};

// A page the game could not show stops the load, naming the file, the place and why.
TEST_P(BadHelpFile, IsRefusedNamingThePlaceAndReason) {
  TempFolder temp("md-help");
  const auto file = temp.Write("help.json", GetParam().json);
  // Caught by hand because the message matters as well as the type. If Load returns, FAIL ends the
  // test; an exception of another type is not caught here and fails the test too.
  try {
    game::HelpPages::Load(file, game::help_pictures::Names());
    FAIL() << "accepted";
  } catch (const engine::LoadError& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr("help.json"), HasSubstr(GetParam().reason)));
  }
}

// These build JSON by joining adjacent string literals, so arguments must be literals themselves.
// A page argument carries its own escaped quotes, and a panel argument its own brackets: passing
// "[]" as retry gives that panel an empty page list.
#define MD_PAGE(title, picture, text) "{\"title\": " title ", \"picture\": " picture ", \"text\": " text "}"
#define MD_GOOD MD_PAGE("\"제목\"", "\"merge\"", "\"설명\"")
#define MD_HELP(retry, boss, tip) "{\"RetryGuidePanel\": " retry ", \"BossGuidePanel\": " boss ", \"TipGuidePanel\": " tip "}"

INSTANTIATE_TEST_SUITE_P(
    Cases, BadHelpFile,
    ::testing::Values(
        BadHelp{"Malformed", "{\"RetryGuidePanel\": [", "line 1"},
        BadHelp{"NotAnObject", "[]", "expected an object of panels"},
        BadHelp{"MissingPanel", "{\"RetryGuidePanel\": [" MD_GOOD "], \"BossGuidePanel\": [" MD_GOOD "]}",
                "key 'TipGuidePanel': missing"},
        BadHelp{"UnknownPanel",
                "{\"RetryGuidePanel\": [" MD_GOOD "], \"BossGuidePanel\": [" MD_GOOD "], \"TipGuidePanel\": [" MD_GOOD
                "], \"TipsPanel\": []}",
                "key 'TipsPanel': the battle scene has no help panel"},
        BadHelp{"NoPages", MD_HELP("[]", "[" MD_GOOD "]", "[" MD_GOOD "]"), "RetryGuidePanel': the panel needs at least one page"},
        BadHelp{"PageNotAnObject", MD_HELP("[" MD_GOOD "]", "[\"text\"]", "[" MD_GOOD "]"),
                "BossGuidePanel[0]: expected an object"},
        BadHelp{"EmptyTitle", MD_HELP("[" MD_GOOD "]", "[" MD_GOOD "]", "[" MD_GOOD ", " MD_PAGE("\"\"", "\"use\"", "\"설명\"") "]"),
                "TipGuidePanel[1]: key 'title': must not be empty"},
        BadHelp{"MissingText", MD_HELP("[{\"title\": \"제목\", \"picture\": \"fall\"}]", "[" MD_GOOD "]", "[" MD_GOOD "]"),
                "RetryGuidePanel[0]: key 'text': missing"},
        BadHelp{"UnknownPicture", MD_HELP("[" MD_PAGE("\"제목\"", "\"dragon\"", "\"설명\"") "]", "[" MD_GOOD "]", "[" MD_GOOD "]"),
                "key 'picture': no picture named 'dragon'"},
        BadHelp{"UnknownKey", MD_HELP("[{\"title\": \"제목\", \"picture\": \"fall\", \"text\": \"설명\", \"sound\": \"x\"}]",
                                      "[" MD_GOOD "]", "[" MD_GOOD "]"),
                "RetryGuidePanel[0]: key 'sound': unknown key"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty object is valid JSON but lacks the panels, so the error must come from the page check
// and pass out through the scene load.
TEST(HelpPages, ABrokenFileStopsTheBattleSceneLoad) {
  HeadlessDriver driver;
  // Overwrites the driver's copy, never the source file. The unnamed stream closes at the end of
  // this statement, so the content is on disk before the scene reads it.
  std::ofstream(driver.dataDir() / "help.json") << "{}";
  // Stands outside the try block: registering must succeed even with the broken file, and only
  // loading the scene may throw.
  game::RegisterGameScenes(driver.world());
  try {
    driver.LoadScene(game::kBattleSceneName);
    FAIL() << "the battle scene loaded without its help pages";
  } catch (const engine::LoadError& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr("help.json"), HasSubstr("RetryGuidePanel")));
  }
}

}  // namespace
}  // namespace test
