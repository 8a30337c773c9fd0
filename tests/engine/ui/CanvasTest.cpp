/*
 * Checks how canvases map their units to the screen and the world, and what they hand to the
 * renderer. Layout tests set a screen size, bring the canvas up to date with Refresh or a step,
 * and compare positions in canvas units, screen pixels and world space. Drawing tests read the
 * quads and texts out of a DrawList. Canvas and world y run up while screen y runs down, so many
 * expected values flip y.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "UiFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

using Canvases = UiFixture;

TEST_F(Canvases, ScalerFitsTheReferenceResolutionIntoTheScreen) {
  struct Case {
    Screen screen;
    float scale;
    glm::vec2 size;
  };
  // The scale is the smaller of width / 1080 and height / 1920, and the canvas size is the screen
  // divided by it. For 720 x 1600 that is the smaller of 0.667 and 0.833, giving 1080 x 2400.
  const Case cases[] = {
      {{1080, 1920}, 1, {1080, 1920}},
      {{540, 960}, 0.5f, {1080, 1920}},
      {{720, 1600}, 720.f / 1080, {1080, 2400}},  // a taller phone: the canvas grows in height
      {{1200, 1920}, 1, {1200, 1920}},            // a wider one grows in width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
    world.screen = c.screen;
    // Takes up the new screen size at once, without stepping a frame.
    canvas->Refresh();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(canvas->size().x, c.size.x, 0.01f);
    EXPECT_NEAR(canvas->size().y, c.size.y, 0.01f);
  }
}

TEST_F(Canvases, ElementsAnchoredToAScreenCornerStayThereWhenTheScreenChanges) {
  RectTransform& gold = *Box("Gold", {0, 0}, {200, 80}).rectTransform();
  gold.SetAnchors({1, 1}, {1, 1});
  gold.SetPivot({1, 1});
  // With anchors and pivot at the top right corner, this is 20 units left of and 30 below that
  // corner. At a scale of 2/3 the right edge falls at 706.7 pixels and the top at 20.
  gold.SetAnchoredPosition({-20, -30});
  world.screen = {720, 1600};
  Step();
  const UiRect r = gold.ScreenRect();
  const float scale = 720.f / 1080;
  EXPECT_NEAR(r.x + r.width, 720 - 20 * scale, 0.05f);
  EXPECT_NEAR(r.y, 30 * scale, 0.05f);
  EXPECT_NEAR(r.width, 200 * scale, 0.05f);
}

TEST_F(Canvases, InCameraModeAnElementsWorldPositionIsThePointOnThePlaneUnderItsScreenPoint) {
  world.screen = {720, 1600};
  canvas->Refresh();
  const glm::vec2 anchors[] = {{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {1, 0}, {0.25f, 0.8f}};
  for (glm::vec2 a : anchors) {
    SCOPED_TRACE(testing::Message() << "anchor " << a.x << "," << a.y);
    RectTransform& rect = RectTransform::CreateObject(world, "Marker", &canvas->gameObject());
    rect.SetAnchors(a, a);
    // Pivot and anchor coincide, so a zero anchored position puts the rect's own position exactly
    // on the anchor point.
    rect.SetPivot(a);
    rect.SetAnchoredPosition({0, 0});
    // Anchors count y from the bottom and the screen from the top: anchor {0, 1} is pixel {0, 0}.
    const glm::vec2 screenPoint{a.x * 720, (1 - a.y) * 1600};

    const glm::vec3 onScreen = camera->WorldToScreen(rect.transform().position());
    EXPECT_NEAR(onScreen.x, screenPoint.x, 0.05f);
    EXPECT_NEAR(onScreen.y, screenPoint.y, 0.05f);
    EXPECT_NEAR(onScreen.z, canvas->planeDistance, 1e-3f) << "on the plane in front of the camera";
    // The way back, from the pixel to the world; below, the trip from screen to canvas and back
    // must also return the same pixel.
    const glm::vec3 back = canvas->ScreenToWorld(screenPoint);
    EXPECT_LT(glm::distance(back, rect.transform().position()), 1e-3f);
    const glm::vec2 canvasPoint = canvas->ScreenToCanvas(screenPoint);
    const glm::vec2 again = canvas->CanvasToScreen(canvasPoint);
    EXPECT_NEAR(again.x, screenPoint.x, 0.05f);
    EXPECT_NEAR(again.y, screenPoint.y, 0.05f);
    world.Destroy(rect.gameObject());
  }
}

TEST_F(Canvases, CameraMovesAreFollowedAtTheNextFrame) {
  RectTransform& rect = Element("Marker", {100, 200}, {10, 10});
  camera->transform().SetPosition({30, -2, 5});
  camera->transform().SetEulerAngles({0, 25, 0});
  // The canvas plane is placed anew during the step. The marker then shows at the same pixel as
  // before the camera moved: 540 + 100 across and 960 - 200 down.
  Step();
  const glm::vec3 onScreen = camera->WorldToScreen(rect.transform().position());
  EXPECT_NEAR(onScreen.x, 640, 0.05f);
  EXPECT_NEAR(onScreen.y, 760, 0.05f);
}

TEST_F(Canvases, DistancesBetweenElementsAreInCanvasUnitsOnAnyScreen) {
  world.screen = {540, 960};
  canvas->Refresh();
  RectTransform& a = Element("A", {0, 0}, {10, 10});
  RectTransform& b = Element("B", {130, 0}, {10, 10});
  // Dividing by the canvas's world scale turns a world distance into canvas units, which don't
  // depend on the screen. In pixels the same 130 units are 65 at half scale.
  const float units = glm::distance(a.transform().position(), b.transform().position()) /
                      canvas->transform().lossyScale().x;
  EXPECT_NEAR(units, 130, 1e-3f);
  EXPECT_NEAR(glm::distance(a.ScreenRect().center(), b.ScreenRect().center()), 65, 1e-2f) << "screen pixels";
}

TEST_F(Canvases, OverlayModeWorldIsScreenPixelsWithYUp) {
  Canvas& overlay = Canvas::CreateObject(world, "Overlay", CanvasMode::Overlay);
  RectTransform& rect = RectTransform::CreateObject(world, "TopLeft", &overlay.gameObject());
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  rect.SetAnchoredPosition({10, -20});
  const glm::vec3 p = rect.transform().position();
  EXPECT_NEAR(p.x, 10, 1e-3f);
  // 20 below the top of a 1920-pixel screen, counted from the bottom; ScreenRect counts the same
  // edge from the top and says 20.
  EXPECT_NEAR(p.y, 1900, 1e-3f);
  EXPECT_NEAR(rect.ScreenRect().y, 20, 1e-3f);
}

TEST_F(Canvases, DrawingWalksCanvasesBySortingOrderWithGroupAlphaAndFontsInPixels) {
  world.screen = {540, 960};
  Canvas& top = Canvas::CreateObject(world, "Top", CanvasMode::Overlay);
  top.sortingOrder = 5;
  // Made before the panel, yet it must come last in the list, so the order can't be that of
  // creation.
  Box("OnTop", {0, 0}, {50, 50}, &top.gameObject()).color = Color::Rgb(0x00ff00);
  RectTransform& panel = Element("Panel", {0, 0}, {400, 400});
  panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& back = panel.gameObject().AddComponent<Image>();
  back.color = Color{1, 0, 0, 0.8f};
  RectTransform& label = Element("Label", {0, 0}, {300, 60}, &panel.gameObject());
  label.gameObject().AddComponent<Text>("공격력 ▲ ★", 40);
  Step();

  const DrawList& list = world.GetSystem<RenderSystem>()->BuildFrame(world);
  ASSERT_EQ(list.size(), 3u);
  const auto& quad = std::get<DrawQuad>(list.commands()[0]);
  EXPECT_FALSE(quad.sprite) << "an image without a sprite is a solid quad";
  EXPECT_NEAR(quad.color.a, 0.4f, 1e-5f) << "group alpha times the image's own";
  // The panel's 400 units are 200 pixels at half scale, so its corner lies 100 from the screen
  // centre at (270, 480).
  EXPECT_NEAR(quad.corners[0].x, 270 - 100, 0.05f);
  EXPECT_NEAR(quad.corners[0].y, 480 - 100, 0.05f);
  const auto& text = std::get<DrawText>(list.commands()[1]);
  EXPECT_EQ(text.text, "공격력 ▲ ★");
  EXPECT_NEAR(text.pixelSize, 20, 1e-3f) << "40 canvas units at half scale";
  EXPECT_NEAR(text.color.a, 0.5f, 1e-5f);
  EXPECT_EQ(std::get<DrawQuad>(list.commands()[2]).color, Color::Rgb(0x00ff00)) << "higher sorting order last";
}

TEST_F(Canvases, WorldCanvasDrawsAmongTheBattleRenderers) {
  Canvas& bar = Canvas::CreateObject(world, "HpBar", CanvasMode::World);
  bar.transform().SetPosition({0, 0, 20});
  // 200 units at 0.01 are 2 world units, so the bar spans x from -1 to 1. A quarter of that ends
  // at -0.5, the point projected below.
  bar.transform().SetLocalScale(glm::vec3(0.01f));
  bar.rectTransform().SetSizeDelta({200, 20});
  Image& fill = bar.gameObject().AddComponent<Image>();
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0.25f;
  Step();
  const DrawList& list = world.GetSystem<RenderSystem>()->BuildFrame(world);
  ASSERT_EQ(list.size(), 1u);
  const auto& quad = std::get<DrawQuad>(list.commands()[0]);
  const glm::vec3 left = camera->WorldToScreen({-1, 0, 20});
  const glm::vec3 quarter = camera->WorldToScreen({-0.5f, 0, 20});
  EXPECT_NEAR(quad.corners[0].x, left.x, 0.05f);
  EXPECT_NEAR(quad.corners[1].x, quarter.x, 0.05f) << "filled a quarter from the left";
}


TEST_F(Canvases, ImageKeepsItsSpritesAspectFillsAndTakesItsNativeSize) {
  world.screen = {1080, 1920};
  auto sprite = std::make_shared<const Sprite>("bar", 100, 50, std::vector<uint32_t>(100 * 50, 0xffffffff));
  Image& image = Box("Bar", {0, 0}, {200, 200});
  image.sprite = sprite;
  image.preserveAspect = true;
  // Draws the UI afresh on each call, so that a quad reflects the image's settings at that moment.
  // It relies on the image being the first thing drawn.
  auto quadOf = [&] {
    DrawList list;
    world.GetSystem<UiSystem>()->Draw(world, list);
    return std::get<DrawQuad>(list.commands().at(0));
  };
  DrawQuad q = quadOf();
  EXPECT_NEAR(q.corners[0].y, 960 - 50, 0.05f) << "200 wide at 2:1 is 100 high, centred";
  EXPECT_NEAR(q.corners[3].y, 960 + 50, 0.05f);

  image.preserveAspect = false;
  image.fillMethod = FillMethod::Vertical;
  image.fillAmount = 0.25f;
  q = quadOf();
  // The box spans 860 to 1060 on screen, and a vertical fill grows from the bottom, leaving 1010
  // to 1060. The texture is cut to match: its last quarter of rows, v from 0.75 to 1.
  EXPECT_NEAR(q.corners[0].y, 960 + 50, 0.05f) << "the bottom quarter";
  EXPECT_NEAR(q.corners[3].y, 960 + 100, 0.05f);
  EXPECT_FLOAT_EQ(q.uv0.y, 0.75f) << "texture rows run down";
  EXPECT_FLOAT_EQ(q.uv1.y, 1);

  image.SetNativeSize();
  // One canvas unit per sprite pixel.
  EXPECT_EQ(image.rectTransform()->size(), glm::vec2(100, 50));
}

TEST_F(Canvases, ShineDrawsABandOverItsRectOnlyWhileOn) {
  Image& button = Box("Buy", {0, 0}, {300, 100});
  ShineEffect& shine = button.gameObject().AddComponent<ShineEffect>();
  // Counts what is drawn beyond the button. The button must be in the list, or the unsigned
  // subtraction would wrap.
  auto bandQuads = [&] {
    DrawList list;
    world.GetSystem<UiSystem>()->Draw(world, list);
    return list.size() - 1;  // the button itself is the first
  };
  Step(30);  // half a second in: the band is crossing
  EXPECT_GT(bandQuads(), 0u);
  DrawList list;
  world.GetSystem<UiSystem>()->Draw(world, list);
  // Starts at 1 to pass over the button. The corners of the band must stay within the button's 300
  // pixels around x = 540, so it can't stick out while it enters or leaves.
  for (size_t i = 1; i < list.size(); ++i)
    for (const glm::vec2& corner : std::get<DrawQuad>(list.commands()[i]).corners) {
      EXPECT_GE(corner.x, 540 - 150 - 0.01f);
      EXPECT_LE(corner.x, 540 + 150 + 0.01f);
    }
  shine.SetEnabled(false);
  EXPECT_EQ(bandQuads(), 0u);
}

}  // namespace
}  // namespace engine::test
