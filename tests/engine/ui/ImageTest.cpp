#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderSystem.h"
#include "UiFixture.h"

namespace engine::test {
namespace {

class Images : public UiFixture {};

std::vector<DrawQuad> Quads(const DrawList& list) {
  std::vector<DrawQuad> out;
  for (const auto& c : list.commands())
    if (auto* q = std::get_if<DrawQuad>(&c)) out.push_back(*q);
  return out;
}

TEST_F(Images, SlicedImageKeepsItsCornersAndStretchesItsMiddle) {
  auto sprite = std::make_shared<Sprite>("tile", 40, 40, std::vector<uint32_t>(1600, 0xffffffff));
  Image& image = Box("Panel", {0, 0}, {400, 200});
  image.sprite = sprite;
  image.sliceBorder = {10, 10, 10, 10};
  image.slicePixelsPerUnit = 0.5f;  // 10 sprite pixels -> 20 canvas units
  Step();
  const auto quads = Quads(world.GetSystem<RenderSystem>()->BuildFrame(world));
  ASSERT_EQ(quads.size(), 9u);
  // At the reference resolution a canvas unit is a screen pixel: the panel spans x 340..740, y 860..1060.
  const DrawQuad& topLeft = quads[6];  // rows run bottom to top
  EXPECT_NEAR(topLeft.corners[0].x, 340, 0.5f);
  EXPECT_NEAR(topLeft.corners[0].y, 860, 0.5f);
  EXPECT_NEAR(topLeft.corners[2].x, 360, 0.5f);
  EXPECT_NEAR(topLeft.corners[2].y, 880, 0.5f);
  EXPECT_FLOAT_EQ(topLeft.uv0.x, 0);
  EXPECT_FLOAT_EQ(topLeft.uv0.y, 0);
  EXPECT_FLOAT_EQ(topLeft.uv1.x, 0.25f);
  EXPECT_FLOAT_EQ(topLeft.uv1.y, 0.25f);
  const DrawQuad& middle = quads[4];
  EXPECT_NEAR(middle.corners[2].x - middle.corners[0].x, 360, 0.5f);
  EXPECT_FLOAT_EQ(middle.uv0.x, 0.25f);
  EXPECT_FLOAT_EQ(middle.uv1.x, 0.75f);
}

TEST_F(Images, ASlicedImageSmallerThanItsBordersShrinksThemEvenly) {
  auto sprite = std::make_shared<Sprite>("tile", 40, 40, std::vector<uint32_t>(1600, 0xffffffff));
  Image& image = Box("Small", {0, 0}, {20, 20});
  image.sprite = sprite;
  image.sliceBorder = {10, 10, 10, 10};
  image.slicePixelsPerUnit = 0.5f;  // borders of 20 each would need 40
  Step();
  const auto quads = Quads(world.GetSystem<RenderSystem>()->BuildFrame(world));
  ASSERT_EQ(quads.size(), 4u) << "the stretched middle row and column have no size left";
  EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 10, 0.5f);
}

}  // namespace
}  // namespace engine::test
