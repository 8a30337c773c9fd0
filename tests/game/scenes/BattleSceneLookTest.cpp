#include <gtest/gtest.h>

#include <cstdint>

#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/GameScenes.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb At(const engine::OffscreenRenderer& image, int x, int y) {
  const uint32_t p = image.PixelAt(x, y);
  return {int((p >> 24) & 0xff), int((p >> 16) & 0xff), int((p >> 8) & 0xff)};
}

// What a player sees first: the battle field above, the merge board below.
TEST(BattleSceneLook, TheScreenShowsTheFieldAboveAndTheBoardBelow) {
  HeadlessDriver driver;
  game::RegisterGameScenes(driver.world());
  driver.LoadScene(game::kBattleSceneName);
  // Past the opening fade, which covers the screen for its first second.
  driver.Seconds(1.1);
  auto& render = engine::RenderSystem::Of(driver.world());
  engine::OffscreenRenderer image(driver.world().screen.width, driver.world().screen.height);
  ASSERT_TRUE(image.ok()) << image.error();
  image.Draw(render.BuildFrame(driver.world()), render.clearColor);

  const int w = image.width(), h = image.height();
  const Rgb sky = At(image, w / 10, h / 5);       // the far field, left of the lane
  const Rgb board = At(image, w / 2, h * 3 / 4);  // the merge field in the middle of the board
  EXPECT_LT(sky.r + sky.g + sky.b, 150) << "the field is dark";
  EXPECT_GT(board.b, sky.b + 40) << "the merge field stands out blue below it";
  // The board's top edge sits just above the middle of the screen.
  const Rgb aboveBoard = At(image, w / 2, h * 52 / 100);
  const Rgb onBoard = At(image, w / 2, h * 56 / 100);
  EXPECT_NE(aboveBoard.r * 65536 + aboveBoard.g * 256 + aboveBoard.b, onBoard.r * 65536 + onBoard.g * 256 + onBoard.b);
}

}  // namespace
}  // namespace test
