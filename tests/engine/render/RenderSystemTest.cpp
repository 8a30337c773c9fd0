/*
 * Checks which renderers a frame contains and in what order, by reading back the DrawList that
 * BuildFrame returns. In the ordering tests each sprite gets its own colour, so a list of colours
 * is enough to tell the drawing order. Order goes by depth along the camera's forward axis, far
 * first, then sorting order, then age, with overlay sprites after the UI layer.
 */
#include "engine/render/RenderSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class RenderSystemTest : public test::RenderFixture {
 protected:
  SpriteRenderer& Sprite(const std::string& name, glm::vec3 position, uint32_t rgb) {
    auto& s = Add<SpriteRenderer>(name, position);
    s.sprite = dot;
    s.color = Color::Rgb(rgb);
    return s;
  }
  // The colour of every quad in the frame, in drawing order.
  std::vector<uint32_t> FrameColors() {
    std::vector<uint32_t> out;
    // Packed keeps alpha in the low byte; the shift leaves plain RRGGBB to compare. Commands that
    // are not quads are skipped.
    for (const DrawCommand& c : render->BuildFrame(world).commands())
      if (auto* q = std::get_if<DrawQuad>(&c)) out.push_back(q->color.Packed() >> 8);
    return out;
  }
  SpriteRef dot = SpritePainter(8, 8).Fill(Shape::Circle({4, 4}, 4), Color::White()).Build("dot");
};

TEST_F(RenderSystemTest, SpritesDrawFarToNear) {
  Sprite("near", {0, 0, 0}, 0x000001);
  Sprite("far", {0, 0, 30}, 0x000002);
  Sprite("middle", {1, 2, 5}, 0x000003);
  // Depths from the camera at z = -10 are 40, 15 and 10.
  EXPECT_THAT(FrameColors(), ElementsAre(0x000002, 0x000003, 0x000001));

  // Moving a sprite re-sorts it on the next frame.
  world.FindByPath("near")->transform().SetPosition({0, 0, 50});
  EXPECT_THAT(FrameColors(), ElementsAre(0x000001, 0x000002, 0x000003));
}

TEST_F(RenderSystemTest, DepthIsMeasuredAlongTheCameraForward) {
  // Turned 90 degrees about y the camera looks along +x, so x now decides what is far.
  camera->transform().SetEulerAngles({0, 90, 0});
  camera->transform().SetPosition({-10, 0, 0});
  Sprite("a", {5, 0, -3}, 0x00000a);
  Sprite("b", {2, 0, 9}, 0x00000b);
  // Depths along x are 15 for a and 12 for b. Sorting by z would put b first, since 9 is further
  // out than -3.
  EXPECT_THAT(FrameColors(), ElementsAre(0x00000a, 0x00000b));
}

TEST_F(RenderSystemTest, EqualDepthsDrawBySortingOrderThenByWhenTheyCameAlive) {
  Sprite("first", {0, 0, 0}, 0x000001).sortingOrder = 5;
  Sprite("second", {1, 0, 0}, 0x000002);
  Sprite("third", {-1, 0, 0}, 0x000003);
  // All three tie at depth 10, as sideways offsets don't count; order 5 moves the first sprite to
  // the end and the other two keep their creation order.
  EXPECT_THAT(FrameColors(), ElementsAre(0x000002, 0x000003, 0x000001));
}

TEST_F(RenderSystemTest, OnlyLiveRenderersDrawAndOverlayOnesComeAfterTheUi) {
  render->AddSource(kUiLayer, [](World&, DrawList& list) { list.Rect({0, 0}, {1, 1}, Color::Rgb(0x00ffee)); });
  Sprite("overlay", {0, 0, 40}, 0x000001).overlay = true;
  Sprite("hidden", {0, 0, 1}, 0x000002).gameObject().SetActive(false);
  Sprite("disabled", {0, 0, 2}, 0x000003).SetEnabled(false);
  Sprite("shown", {0, 0, 3}, 0x000004);
  GameObject& doomed = Sprite("destroyed", {0, 0, 4}, 0x000005).gameObject();
  world.Destroy(doomed);
  world.Step(1.0 / 60);
  // The overlay sprite is the farthest at z = 40, yet comes last, after the UI rectangle.
  EXPECT_THAT(FrameColors(), ElementsAre(0x000004, 0x00ffee, 0x000001));

  world.FindByPath("hidden")->SetActive(true);
  EXPECT_THAT(FrameColors(), ElementsAre(0x000004, 0x000002, 0x00ffee, 0x000001));
}

TEST(RenderSystemCatchUp, RenderersLiveBeforeTheSystemWasAddedAreDrawn) {
  World world;
  world.screen = {540, 960};
  world.CreateObject("Camera").AddComponent<Camera>().transform().SetPosition({0, 0, -10});
  auto& sprite = world.CreateObject("Early").AddComponent<SpriteRenderer>();
  sprite.sprite = SpritePainter(4, 4).FillAll(Color::White()).Build("square");
  // Of adds the system only here, after the sprite went live, so the system has to pick up
  // renderers that already exist.
  EXPECT_EQ(RenderSystem::Of(world).BuildFrame(world).size(), 1u);
  EXPECT_EQ(&RenderSystem::Of(world), world.GetSystem<RenderSystem>());
}

TEST(RenderSystemCatchUp, WithoutACameraTheBattleFieldDrawsNothing) {
  World world;
  auto& sprite = world.CreateObject("Lonely").AddComponent<SpriteRenderer>();
  sprite.sprite = SpritePainter(4, 4).FillAll(Color::White()).Build("square");
  EXPECT_EQ(RenderSystem::Of(world).BuildFrame(world).size(), 0u);
}

}  // namespace
}  // namespace engine
