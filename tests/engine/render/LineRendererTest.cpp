/*
 * Draws lines through the fixture camera into a DrawList and measures the screen quads that come
 * out, one per segment. Corners 0 and 3 of a quad form its start edge, 1 and 2 its end edge, so
 * edge lengths give widths and neighbouring edges show whether joints close.
 */
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace engine {
namespace {

using LineRendererTest = test::RenderFixture;

float EdgeLength(const Quad& q, int a, int b) { return glm::length(q[size_t(a)] - q[size_t(b)]); }

TEST_F(LineRendererTest, WidthIsWorldUnitsOnScreenButNeverBelowTheMinimum) {
  struct Case {
    float z, worldWidth, minPixels, expectedPixels;
  };
  // Widths are given in pixels at depth 10, the distance from the camera to z = 0. At z = 990 the
  // depth is 1000, where one pixel covers 100 times as many units.
  const float upp10 = camera->UnitsPerPixel(10);
  const Case cases[] = {
      {0, 20 * upp10, 2, 20},     // wide enough: world width
      {0, 0.5f * upp10, 3, 3},    // thinner than the minimum: the minimum
      {990, 0.01f, 1.5f, 1.5f},   // far away: the minimum keeps it visible
  };
  for (const Case& c : cases) {
    auto& line = Add<LineRenderer>("aim", {0, 0, 0});
    line.points = {{-1, 0, c.z}, {1, 0, c.z}};
    line.startWidth = line.endWidth = c.worldWidth;
    line.minPixelWidth = c.minPixels;
    DrawList list;
    line.Draw(list, *camera);
    ASSERT_EQ(list.size(), 1u);
    const Quad& q = std::get<DrawQuad>(list.commands()[0]).corners;
    EXPECT_NEAR(EdgeLength(q, 0, 3), c.expectedPixels, 1e-2f) << "z " << c.z;
    EXPECT_NEAR(EdgeLength(q, 1, 2), c.expectedPixels, 1e-2f) << "z " << c.z;
  }
}

TEST_F(LineRendererTest, SegmentsShareTheirMitredCornersAndBlendColoursAlongTheLength) {
  auto& line = Add<LineRenderer>("path", {0, 0, 0});
  // The repeated point makes a segment of zero length. It still yields a quad, and its corners
  // must be finite, which a plain division by the length would break.
  line.points = {{-2, 0, 0}, {0, 0, 0}, {0, 3, 0}, {0, 3, 0}, {1, 3, 0}};
  line.startWidth = line.endWidth = 0.2f;
  line.startColor = Color::Rgb(0x000000);
  line.endColor = Color::Rgb(0xff0000);
  DrawList list;
  line.Draw(list, *camera);
  ASSERT_EQ(list.size(), 4u);
  std::vector<DrawQuad> quads;
  for (auto& c : list.commands()) quads.push_back(std::get<DrawQuad>(c));
  for (size_t i = 0; i + 1 < quads.size(); ++i) {
    // Each segment's end edge is the next one's start edge: no gaps, no overlaps at the joints.
    EXPECT_NEAR(glm::length(quads[i].corners[1] - quads[i + 1].corners[0]), 0, 1e-3f) << "joint " << i;
    EXPECT_NEAR(glm::length(quads[i].corners[2] - quads[i + 1].corners[3]), 0, 1e-3f) << "joint " << i;
    for (const glm::vec2& p : quads[i].corners) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // Each quad has one colour, taken at its middle: 1/6, 3.5/6, 5/6 and 5.5/6 of full red, so it
    // rises strictly even across the empty segment.
    EXPECT_LT(quads[i].color.r, quads[i + 1].color.r);
  }
  // Lengths 2, 3, 0, 1 of 6: the first segment's middle is 1/6 of the way along.
  EXPECT_NEAR(quads[0].color.r, 1.f / 6, 1e-4f);
  EXPECT_NEAR(quads[3].color.r, 5.5f / 6, 1e-4f);
}

TEST_F(LineRendererTest, FewerThanTwoPointsOrPointsBehindTheCameraDrawNothing) {
  auto& line = Add<LineRenderer>("stub", {0, 0, 0});
  DrawList list;
  line.points = {{0, 0, 0}};
  line.Draw(list, *camera);
  line.points = {{0, 0, -30}, {1, 0, -30}};
  line.Draw(list, *camera);
  EXPECT_EQ(list.size(), 0u);
}

}  // namespace
}  // namespace engine
