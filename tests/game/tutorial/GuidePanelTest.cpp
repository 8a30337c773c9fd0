/*
 * Checks a paged guide panel through a running headless scene: which page shows, which arrows are
 * enabled and when the okay button appears. Build registers and loads a small scene, steps one
 * frame and keeps a pointer to the panel; the tests call it before they use that pointer. Taps
 * travel through the driver's pointer input to the buttons, while direct calls to NextPage and
 * PreviousPage test the panel's limits without a button in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/UiKit.h"
#include "game/tutorial/GuidePanel.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

using engine::Color;
using game::GuidePanel;
namespace ui = game::ui;

// The centres of the three buttons that Build places: a 200 x 200 button at 90, 1500 has its
// centre at 190, 1600. Move a button there and its point here must follow.
constexpr RefPoint kPrevious{190, 1600};
constexpr RefPoint kNext{890, 1600};
constexpr RefPoint kOkay{540, 1600};

// A panel of `pageCount` pages on an overlay canvas, with its three buttons along the bottom, built as a scene so
// the panel's first frame comes after the whole build, as in the game.
class GuidePanelScene : public ::testing::Test {
 protected:
  // The builder is registered first and run by LoadScene, so it holds its own copies of pageCount
  // and tweak. The function must return void because ASSERT_NE leaves it with a plain return.
  void Build(int pageCount, std::function<void(GuidePanel&)> tweak = nullptr) {
    game::RegisterGameScenes(driver.world());
    driver.world().RegisterScene("Guide", [pageCount, tweak](engine::World& world) {
      engine::Canvas& canvas = engine::Canvas::CreateObject(world, "Canvas", engine::CanvasMode::Overlay);
      engine::GameObject& root = ui::Fill(world, "GuidePanel", canvas.gameObject()).gameObject();
      auto& panel = root.AddComponent<GuidePanel>();
      for (int i = 0; i < pageCount; ++i)
        panel.pages.push_back(
            ui::Panel(world, "Page" + std::to_string(i), root, {90, 300, 900, 1100}, Color::White()).gameObject());
      panel.previousBtn = ui::Button(world, "Previous", root, {90, 1500, 200, 200}, Color::White());
      panel.nextBtn = ui::Button(world, "Next", root, {790, 1500, 200, 200}, Color::White());
      panel.okayBtn = ui::Button(world, "Okay", root, {440, 1500, 200, 200}, Color::White());
      // Runs once pages and buttons are assigned but before the first frame, so a tweak can reach
      // the buttons and act as part of the scene's own setup.
      if (tweak) tweak(panel);
    });
    driver.LoadScene("Guide");
    driver.Frames(1);
    panel = driver.world().FindObjectOfType<GuidePanel>();
    ASSERT_NE(panel, nullptr);
  }

  // The index of every page shown.
  std::vector<int> ShownPages() const {
    std::vector<int> shown;
    // The handle is tested before it is followed because a destroyed page keeps its place in the
    // vector. The remaining pages therefore keep their indices.
    for (size_t i = 0; i < panel->pages.size(); ++i)
      if (panel->pages[i] && panel->pages[i]->activeSelf()) shown.push_back(int(i));
    return shown;
  }
  // Asks for the state in the hierarchy, so a hidden parent counts as hidden too. A missing button
  // throws instead of reading as not shown.
  bool OkayShown() const { return driver.IsActive("Canvas/GuidePanel/Okay"); }

  HeadlessDriver driver;
  GuidePanel* panel = nullptr;
};

// Pages count from 0, so with three pages the arrows are both enabled only at index 1, and index 2
// is the last.
TEST_F(GuidePanelScene, ThreePagesTurnForwardToTheLastWhereOnlyOkayRemains) {
  Build(3);
  EXPECT_EQ(ShownPages(), std::vector<int>{0});
  EXPECT_FALSE(panel->previousBtn->interactable);
  EXPECT_TRUE(panel->nextBtn->interactable);
  EXPECT_FALSE(OkayShown());

  driver.Tap(kNext);
  EXPECT_EQ(ShownPages(), std::vector<int>{1});
  EXPECT_TRUE(panel->previousBtn->interactable);
  EXPECT_TRUE(panel->nextBtn->interactable);
  EXPECT_FALSE(OkayShown());

  driver.Tap(kNext);
  EXPECT_EQ(ShownPages(), std::vector<int>{2});
  EXPECT_FALSE(panel->nextBtn->interactable);
  EXPECT_TRUE(OkayShown());

  // A disabled arrow ignores the tap; asked in code, the last page does not wrap either.
  driver.Tap(kNext);
  panel->NextPage();
  EXPECT_EQ(panel->currentPage, 2);
  EXPECT_EQ(ShownPages(), std::vector<int>{2});
  EXPECT_TRUE(OkayShown());
}

// Two taps forward reach index 2, and two back pass through 1 to 0. The arrow is disabled there,
// so the last step calls PreviousPage directly to test the limit in the method itself.
TEST_F(GuidePanelScene, PreviousTurnsBackAndStopsAtTheFirstPage) {
  Build(3);
  driver.Tap(kNext);
  driver.Tap(kNext);
  driver.Tap(kPrevious);
  EXPECT_EQ(ShownPages(), std::vector<int>{1});
  EXPECT_FALSE(OkayShown());
  driver.Tap(kPrevious);
  EXPECT_EQ(ShownPages(), std::vector<int>{0});
  EXPECT_FALSE(panel->previousBtn->interactable);
  panel->PreviousPage();
  EXPECT_EQ(panel->currentPage, 0);
  EXPECT_EQ(ShownPages(), std::vector<int>{0});
}

// One panel size with its expected result: the indices shown and whether the okay button is
// visible.
struct SmallPanelCase {
  const char* name;
  int pages;
  std::vector<int> shown;
  bool okay;
};

class SmallPanel : public GuidePanelScene, public ::testing::WithParamInterface<SmallPanelCase> {};

// With one page, index 0 is both first and last, so neither arrow has anywhere to go. With no
// pages, currentPage must still stay at 0 although no page has that index.
TEST_P(SmallPanel, BothArrowsAreDisabledAndOkayShowsOnlyWhenThereIsAPage) {
  Build(GetParam().pages);
  EXPECT_EQ(ShownPages(), GetParam().shown);
  EXPECT_FALSE(panel->previousBtn->interactable);
  EXPECT_FALSE(panel->nextBtn->interactable);
  EXPECT_EQ(OkayShown(), GetParam().okay);
  panel->NextPage();
  panel->PreviousPage();
  EXPECT_EQ(panel->currentPage, 0);
  EXPECT_EQ(ShownPages(), GetParam().shown);
}

// The generator puts the case name at the end of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pages, SmallPanel,
                         ::testing::Values(SmallPanelCase{"OnePage", 1, {0}, true},
                                           SmallPanelCase{"NoPages", 0, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuidePanelScene, TheArrowsKeepTheirSceneBindingsBesideThePageTurn) {
  int sceneClicks = 0;
  // The listener counts into a local by reference, which holds because the taps happen within this
  // test. It is added during the build, as a scene's own binding would be.
  Build(3, [&sceneClicks](GuidePanel& p) { p.nextBtn->onClick.AddListener([&sceneClicks] { ++sceneClicks; }); });
  driver.Tap(kNext);
  EXPECT_EQ(sceneClicks, 1);
  EXPECT_EQ(panel->currentPage, 1);
}

TEST_F(GuidePanelScene, ReopeningThePanelShowsThePageItWasLeftAtWithoutDoubleTurns) {
  Build(3);
  driver.Tap(kNext);
  engine::GameObject& root = panel->gameObject();
  // Frames are stepped both while the panel is hidden and after it is shown again, so each change
  // of state is carried through before the check.
  root.SetActive(false);
  driver.Frames(2);
  root.SetActive(true);
  driver.Frames(2);
  EXPECT_EQ(ShownPages(), std::vector<int>{1});
  // The page-turn listener was added once: one tap still turns one page.
  driver.Tap(kNext);
  EXPECT_EQ(panel->currentPage, 2);
}

TEST_F(GuidePanelScene, AGonePageIsSkippedAndTheOthersStillTurn) {
  Build(3);
  // Only the page object goes; its slot stays. The first tap therefore lands on the empty index 1,
  // and the second reaches the page still at index 2.
  driver.world().Destroy(*panel->pages[1].get());
  driver.Frames(1);
  driver.Tap(kNext);
  EXPECT_EQ(panel->currentPage, 1);
  EXPECT_EQ(ShownPages().size(), 0u);  // the page at index 1 is gone; nothing else shows
  driver.Tap(kNext);
  EXPECT_TRUE(panel->pages[2]->activeSelf());
  EXPECT_TRUE(OkayShown());
}

}  // namespace
}  // namespace test
