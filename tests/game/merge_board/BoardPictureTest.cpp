// The merge board's picture agrees with where purchases put items: a plain field, every item wholly inside its
// frame, and a board bought full to its capacity with no item covering another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "BoardFixture.h"
#include "game/scenes/BoardLayout.h"
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"

namespace test {
namespace {

// How much of an item's square another covers, as a fraction of the square.
float Covered(glm::vec2 a, glm::vec2 b, float side) {
  const glm::vec2 overlap = glm::max(glm::vec2(0), glm::vec2(side) - glm::abs(a - b));
  return overlap.x * overlap.y / (side * side);
}

class FullBoard : public BoardTest, public ::testing::WithParamInterface<uint64_t> {
 protected:
  FullBoard() : BoardTest(DriverOptions{.seed = GetParam()}) {}

  // Every item's square (as drawn at rest) lies inside the field, the width of the frame in from its edge.
  void ExpectInsideTheFrame() const {
    const glm::vec2 half = field().size() * 0.5f;
    const float side = game::board_layout::kItemSize * game::board_layout::kItemScale;
    for (const game::MergeItem* item : Items()) {
      const glm::vec2 at = Anchored(*item);
      EXPECT_LE(std::abs(at.x) + side / 2, half.x - kFrame) << "an item at (" << at.x << ", " << at.y << ")";
      EXPECT_LE(std::abs(at.y) + side / 2, half.y - kFrame) << "an item at (" << at.x << ", " << at.y << ")";
    }
  }
  static constexpr float kFrame = 6;  // the field's drawn border, in canvas units
};

TEST_P(FullBoard, BoughtToItsCapacityNoItemCoversAnother) {
  Load();
  gold().currentGold = 100000;
  // Quick taps, so several items are in flight at once, the way a player fills the board.
  while (int(Items().size()) < board().maxMergeItemCount) {
    TapSpawn();
    driver.Frames(3);
  }
  driver.Seconds(1.5);
  ASSERT_EQ(int(Items().size()), board().maxMergeItemCount);
  ExpectInsideTheFrame();
  const float side = game::board_layout::kItemSize * game::board_layout::kItemScale;
  const auto items = Items();
  float worst = 0;
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j) worst = std::max(worst, Covered(Anchored(*items[i]), Anchored(*items[j]), side));
  EXPECT_LE(worst, 0.05f) << "an item covers " << worst * 100 << "% of another";

  if (const char* dir = std::getenv("MD_SCREENSHOT_DIR"); dir && GetParam() == 7) {
    std::string error;
    ASSERT_TRUE(driver.SaveScreenshot(std::filesystem::path(dir) / "full-board.png", &error)) << error;
  }
}

TEST_P(FullBoard, ItemsMovedByThePlayerLeaveTheRestInsideTheFrame) {
  Load();
  gold().currentGold = 100000;
  for (int i = 0; i < 8; ++i) {
    TapSpawn();
    driver.Frames(3);
  }
  driver.Seconds(1.5);
  // Two dropped off the spots the purchases use, near the field's corners.
  DragTo(*Items()[0], {-430, 190});
  DragTo(*Items()[1], {420, -180});
  driver.Seconds(1);
  while (int(Items().size()) < board().maxMergeItemCount) {
    TapSpawn();
    driver.Frames(3);
  }
  driver.Seconds(1.5);
  const auto items = Items();
  for (size_t i = 2; i < items.size(); ++i) {
    const glm::vec2 at = Anchored(*items[i]);
    const glm::vec2 half = field().size() * 0.5f - glm::vec2(kFrame);
    const float r = game::board_layout::kItemSize * game::board_layout::kItemScale / 2;
    EXPECT_TRUE(std::abs(at.x) + r <= half.x && std::abs(at.y) + r <= half.y) << "a bought item at " << at.x << ", " << at.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, FullBoard, ::testing::Values(7, 31, 12345, 99));

// No drawn cells: across the field's middle the picture is one colour from frame to frame.
TEST(BoardPicture, TheFieldIsPlainBetweenItsFrame) {
  HeadlessDriver driver;
  game::RegisterGameScenes(driver.world());
  driver.LoadScene(game::kBattleSceneName);
  driver.Seconds(1.1);  // past the opening fade
  auto& render = engine::RenderSystem::Of(driver.world());
  engine::OffscreenRenderer image(driver.world().screen.width, driver.world().screen.height);
  ASSERT_TRUE(image.ok()) << image.error();
  image.Draw(render.BuildFrame(driver.world()), render.clearColor);
  const auto rect = driver.Describe("Canvas/Board/MergeFieldRoot/MergeField")["rect"];
  const float s = float(image.width()) / 1080.f;
  for (const float along : {0.3f, 0.5f, 0.7f}) {
    const int y = int((rect[1].get<float>() + rect[3].get<float>() * along) * s);
    const int from = int((rect[0].get<float>() + 20) * s), to = int((rect[0].get<float>() + rect[2].get<float>() - 20) * s);
    const uint32_t first = image.PixelAt(from, y);
    int differing = 0;
    for (int x = from; x <= to; ++x) differing += image.PixelAt(x, y) != first;
    EXPECT_EQ(differing, 0) << "at " << along * 100 << "% down the field";
  }
}

}  // namespace
}  // namespace test
