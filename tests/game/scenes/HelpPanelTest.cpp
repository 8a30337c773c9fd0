/*
 * Puts the same two checks to three help panels in a headlessly run battle scene. The parameter
 * string serves twice, as the panel's object name under Canvas and as the key to its pages in
 * help.json, so the two must match. SetUp loads the scene and counts the pages in the data, Open()
 * shows the panel, and the tests then tap at screen points and read the result back through object
 * paths. The panel's visibility and the guide manager's isGuidePanel flag are followed together,
 * from opening to okay.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "game/game_flow/GameManager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/HelpPictures.h"
#include "game/tutorial/HelpPages.h"
#include "game/tutorial/GuideManager.h"
#include "game/tutorial/GuidePanel.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

// The help panel's buttons along its bottom, in reference pixels.
constexpr RefPoint kPrevious{180, 1110};
constexpr RefPoint kNext{900, 1110};
constexpr RefPoint kOkay{540, 1110};

class HelpPanel : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    game::RegisterGameScenes(driver.world());
    driver.LoadScene(game::kBattleSceneName);
    driver.Frames(2);
    // The expected count comes from the data file, not from the scene, so a panel built with too
    // few or too many pages shows up as a mismatch.
    pages = game::HelpPages::Load(driver.dataDir() / "help.json", game::help_pictures::Names())
                .For(GetParam())
                .size();
  }
  std::string Panel() const { return std::string("Canvas/") + GetParam(); }
  // Page objects are numbered from 1, so entry i of the data is Page(i + 1).
  std::string Page(size_t n) const { return Panel() + "/Pages/Page" + std::to_string(n); }
  bool Shown(const std::string& path) const { return driver.IsActive(path); }
  void Open() {
    // The retry panel through its opener; the other two the way their openers show a panel.
    if (std::string(GetParam()) == "RetryGuidePanel") {
      game::GameManager::instance->RetryGuidePanelActive();
      return;
    }
    driver.Get(Panel()).SetActive(true);
    // Activating the object by hand bypasses an opener, so the flag is raised here; the test
    // asserts it straight after Open().
    game::GuideManager::instance->isGuidePanel = true;
  }

  HeadlessDriver driver;
  size_t pages = 0;
};

// A help panel holds the battle until the player has turned to its last page and pressed okay.
TEST_P(HelpPanel, OpensOnItsFirstPageTurnsToTheLastAndOkayLetsTheBattleGoOn) {
  ASSERT_GE(pages, 2u) << "every panel explains more than one thing";
  Open();
  ASSERT_TRUE(Shown(Panel()));
  ASSERT_TRUE(game::GuideManager::instance->isGuidePanel);
  // Already right in the frame it is shown, before its own first frame.
  EXPECT_TRUE(Shown(Page(1)));
  EXPECT_FALSE(Shown(Page(2)));
  EXPECT_FALSE(Shown(Panel() + "/OkayButton"));
  driver.Frames(1);
  EXPECT_FALSE(driver.Get<engine::Button>(Panel() + "/PreviousButton").interactable);
  EXPECT_TRUE(driver.Get<engine::Button>(Panel() + "/NextButton").interactable);
  EXPECT_EQ(driver.Text(Page(1) + "/PageNumber"), "1 / " + std::to_string(pages));

  driver.Tap(kOkay);  // not there yet: nothing closes
  EXPECT_TRUE(Shown(Panel()));
  // With three pages n runs 2, 3: two taps, and after each the new page is shown and the one
  // before it hidden.
  for (size_t n = 2; n <= pages; ++n) {
    driver.Tap(kNext);
    EXPECT_TRUE(Shown(Page(n)));
    EXPECT_FALSE(Shown(Page(n - 1)));
  }
  EXPECT_TRUE(Shown(Panel() + "/OkayButton"));
  EXPECT_FALSE(driver.Get<engine::Button>(Panel() + "/NextButton").interactable);
  // Turning back must take okay away again. The page count was asserted to be at least 2, so pages
  // - 1 names a real page.
  driver.Tap(kPrevious);
  EXPECT_TRUE(Shown(Page(pages - 1)));
  EXPECT_FALSE(Shown(Panel() + "/OkayButton"));
  driver.Tap(kNext);
  ASSERT_TRUE(game::GuideManager::instance->isGuidePanel);

  driver.Tap(kOkay);
  EXPECT_FALSE(Shown(Panel()));
  EXPECT_FALSE(game::GuideManager::instance->isGuidePanel);
  EXPECT_TRUE(driver.Errors().empty());
}

TEST_P(HelpPanel, ShowsTheAuthoredPagesInOrder) {
  const game::HelpPages help = game::HelpPages::Load(driver.dataDir() / "help.json", game::help_pictures::Names());
  const auto& authored = help.For(GetParam());
  Open();
  driver.Frames(1);
  for (size_t i = 0; i < authored.size(); ++i) {
    const std::string page = Page(i + 1);
    EXPECT_EQ(driver.Text(page + "/TitleBar/Text"), authored[i].title);
    EXPECT_EQ(driver.Text(page + "/Text"), authored[i].text);
    EXPECT_NE(driver.Find(page + "/Picture"), nullptr);
    // No tap after the last page: with three entries the taps follow i = 0 and i = 1.
    if (i + 1 < authored.size()) driver.Tap(kNext);
  }
}

// The parameter doubles as the test name suffix, which GoogleTest requires to be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Panels, HelpPanel, ::testing::Values("RetryGuidePanel", "BossGuidePanel", "TipGuidePanel"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace test
