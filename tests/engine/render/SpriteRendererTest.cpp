/*
 * Checks where SpriteRenderer puts the four screen corners of a sprite and which quad it emits.
 * Corners run clockwise from top-left, and size comes from pixels over pixels per unit, times the
 * object's scale, seen at the object's depth. Sprites behind the camera and renderers without a
 * sprite add nothing to the frame.
 */
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace engine {
namespace {

using SpriteRendererTest = test::RenderFixture;

// Opaque white w x h sprite; the tests look only at its geometry, never at its pixels.
SpriteRef Blank(int w, int h, glm::vec2 pivot, float ppu) {
  return std::make_shared<const Sprite>("blank", w, h, std::vector<uint32_t>(size_t(w * h), 0xffffffffu), pivot, ppu);
}

void ExpectCorner(glm::vec2 actual, glm::vec2 expected, const char* which) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f) << which;
  EXPECT_NEAR(actual.y, expected.y, 1e-2f) << which;
}

TEST_F(SpriteRendererTest, BillboardIsSpritePixelsOverPixelsPerUnitTimesScale) {
  auto& s = Add<SpriteRenderer>("enemy", {0, 0, 10});
  s.sprite = Blank(100, 50, {0.5f, 0.5f}, 50);  // 2 x 1 units
  s.transform().SetLocalScale({1.5f, 2, 1});     // 3 x 2 units
  Quad q;
  ASSERT_TRUE(s.ScreenCorners(*camera, q));
  // The object is at z = 10, 20 units from the camera, so the scale is taken at that depth.
  const float ppx = 1 / camera->UnitsPerPixel(20);
  const glm::vec2 c(270, 480);
  ExpectCorner(q[0], c + glm::vec2(-1.5f, -1) * ppx, "top-left");
  ExpectCorner(q[1], c + glm::vec2(1.5f, -1) * ppx, "top-right");
  ExpectCorner(q[2], c + glm::vec2(1.5f, 1) * ppx, "bottom-right");
  ExpectCorner(q[3], c + glm::vec2(-1.5f, 1) * ppx, "bottom-left");
}

TEST_F(SpriteRendererTest, PivotIsThePointAtTheObjectsPosition) {
  struct Case {
    // Pivot y counts from the bottom of the picture while corners count from the top, so pivot (0,
    // 0) is corner 3, bottom-left.
    glm::vec2 pivot;
    int corner;  // the corner that sits on the object's position
  } cases[] = {{{0, 0}, 3}, {{1, 0}, 2}, {{0, 1}, 0}, {{1, 1}, 1}};
  auto& s = Add<SpriteRenderer>("turret", {1, -2, 0});
  const glm::vec3 at = camera->WorldToScreen({1, -2, 0});
  for (const Case& c : cases) {
    s.sprite = Blank(64, 32, c.pivot, 100);
    Quad q;
    ASSERT_TRUE(s.ScreenCorners(*camera, q));
    ExpectCorner(q[size_t(c.corner)], {at.x, at.y}, "pivot corner");
  }
}

TEST_F(SpriteRendererTest, RollTurnsThePictureAndFlipsSwapTextureCoordinates) {
  auto& s = Add<SpriteRenderer>("coin", {0, 0, 0});
  s.sprite = Blank(100, 100, {0.5f, 0.5f}, 100);
  s.transform().SetEulerAngles({0, 0, 90});
  s.flipX = true;
  DrawList list;
  s.Draw(list, *camera);
  ASSERT_EQ(list.size(), 1u);
  const DrawQuad& quad = std::get<DrawQuad>(list.commands()[0]);
  // A quarter turn anticlockwise brings the picture's top-left corner to the bottom-left on screen.
  const glm::vec2 c(270, 480);
  EXPECT_LT(quad.corners[0].x, c.x);
  EXPECT_GT(quad.corners[0].y, c.y);
  // The flip shows only in the texture coordinates, u running from 1 to 0; the corners carry the
  // roll alone.
  EXPECT_EQ(quad.uv0, glm::vec2(1, 0));
  EXPECT_EQ(quad.uv1, glm::vec2(0, 1));
}

TEST_F(SpriteRendererTest, NothingIsDrawnBehindTheCameraOrWithoutASprite) {
  auto& behind = Add<SpriteRenderer>("behind", {0, 0, -20});
  behind.sprite = Blank(10, 10, {0.5f, 0.5f}, 100);
  Add<SpriteRenderer>("empty", {0, 0, 5});
  EXPECT_EQ(render->BuildFrame(world).size(), 0u);
}

}  // namespace
}  // namespace engine
