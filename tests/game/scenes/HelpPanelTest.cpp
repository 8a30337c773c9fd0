#include <gtest/gtest.h>

#include "game/game_flow/GameManager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "game/tutorial/GuideManager.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

// A help panel holds the battle until the player closes it.
TEST(HelpPanel, ClosingTheRetryPanelHidesItAndLetsTheBattleGoOn) {
  HeadlessDriver driver;
  game::RegisterGameScenes(driver.world());
  driver.LoadScene(game::kBattleSceneName);
  driver.Frames(2);
  game::GameManager::instance->RetryGuidePanelActive();
  ASSERT_TRUE(driver.IsActive("Canvas/RetryGuidePanel"));
  ASSERT_TRUE(game::GuideManager::instance->isGuidePanel);

  driver.Tap(RefPoint{540, 1110});  // the panel's close button
  EXPECT_FALSE(driver.IsActive("Canvas/RetryGuidePanel"));
  EXPECT_FALSE(game::GuideManager::instance->isGuidePanel);
}

}  // namespace
}  // namespace test
