#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "UiFixture.h"

namespace engine::test {
namespace {

using Rects = UiFixture;

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(Rects, AnchoredPositionAndLocalPositionAgreeForEachAnchorAndPivot) {
  struct Case {
    const char* name;
    glm::vec2 parentPivot, anchorMin, anchorMax, pivot, sizeDelta, anchored;
    glm::vec2 local, size;
  };
  // The parent rect is 400 x 300.
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, 20}, {10, 20}, {100, 50}},
      {"top-right corner", {.5f, .5f}, {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-5, -5}, {195, 145}, {100, 50}},
      {"stretched with a margin", {.5f, .5f}, {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {0, 0}, {380, 280}},
      {"bottom bar", {.5f, .5f}, {0, 0}, {1, 0}, {.5f, 0}, {0, 40}, {0, 10}, {0, -140}, {400, 40}},
      {"parent pivot at its corner", {0, 0}, {.5f, .5f}, {.5f, .5f}, {0, 1}, {50, 50}, {0, 0}, {200, 150}, {50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& parent = RectTransform::CreateObject(world, "Parent");
    parent.SetSizeDelta({400, 300});
    parent.SetPivot(c.parentPivot);
    RectTransform& child = RectTransform::CreateObject(world, "Child", &parent.gameObject());
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchored);

    ExpectNear(glm::vec2(child.transform().localPosition()), c.local, "local position");
    ExpectNear(child.size(), c.size, "size");
    ExpectNear(child.rect().min(), -c.pivot * c.size, "rect min");

    // Moving the transform moves the rect: the anchored position is read back from it.
    child.transform().SetLocalPosition(child.transform().localPosition() + glm::vec3(7, -3, 0));
    ExpectNear(child.anchoredPosition(), c.anchored + glm::vec2(7, -3), "anchored position after a move");
    world.Destroy(parent.gameObject());
    Step();
  }
}

TEST_F(Rects, ResizingOrRepivotingAParentKeepsItsChildrenAnchored) {
  RectTransform& panel = RectTransform::CreateObject(world, "Panel");
  panel.SetSizeDelta({400, 300});
  RectTransform& badge = RectTransform::CreateObject(world, "Badge", &panel.gameObject());
  badge.SetAnchors({1, 1}, {1, 1});
  badge.SetPivot({1, 1});
  badge.SetSizeDelta({40, 40});
  badge.SetAnchoredPosition({-10, -10});
  RectTransform& fill = RectTransform::CreateObject(world, "Fill", &panel.gameObject());
  fill.SetAnchors({0, 0}, {1, 1});
  fill.SetOffsets({5, 5}, {-5, -5});
  RectTransform& dot = RectTransform::CreateObject(world, "Dot", &fill.gameObject());
  dot.SetAnchors({1, 0}, {1, 0});
  dot.SetAnchoredPosition({0, 0});

  panel.SetSizeDelta({600, 200});
  ExpectNear(badge.anchoredPosition(), {-10, -10}, "badge keeps its offset from the corner");
  ExpectNear(glm::vec2(badge.transform().localPosition()), {290, 90}, "badge follows the corner");
  ExpectNear(fill.size(), {590, 190}, "stretched child follows the size");
  ExpectNear(glm::vec2(dot.transform().localPosition()), {295, -95}, "grandchild follows the stretched child");

  panel.SetPivot({0, 0});
  ExpectNear(badge.anchoredPosition(), {-10, -10}, "badge after the pivot change");
  ExpectNear(glm::vec2(badge.transform().localPosition()), {590, 190}, "badge local after the pivot change");
}

TEST_F(Rects, WorldCornersFollowTheParentsRotationAndScale) {
  RectTransform& parent = RectTransform::CreateObject(world, "Parent");
  parent.SetSizeDelta({0, 0});
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 2, 2});
  RectTransform& child = RectTransform::CreateObject(world, "Child", &parent.gameObject());
  child.SetSizeDelta({100, 50});
  child.SetAnchoredPosition({10, 0});

  const auto corners = child.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  ExpectNear(corners[0], {50, -80, 0}, "bottom-left");
  ExpectNear(corners[1], {-50, -80, 0}, "top-left");
  ExpectNear(corners[2], {-50, 120, 0}, "top-right");
  ExpectNear(corners[3], {50, 120, 0}, "bottom-right");
}

TEST_F(Rects, LocalRotationAndMirroringShowInTheScreenCorners) {
  Image& card = Box("Card", {0, 0}, {200, 300});
  RectTransform& rect = *card.rectTransform();
  const UiRect flat = rect.ScreenRect();
  ExpectNear(flat.size(), {200, 300}, "flat card measures its size in pixels");

  rect.transform().SetLocalEulerAngles({0, 60, 0});
  const UiRect turned = rect.ScreenRect();
  EXPECT_NEAR(turned.width, 100, 4) << "a card turned 60 degrees shows about half its width";

  rect.transform().SetLocalEulerAngles({0, 180, 0});
  auto corners = rect.ScreenCorners();
  EXPECT_GT(corners[0].x, corners[3].x) << "flipped over, its left edge shows on the right";

  rect.transform().SetLocalEulerAngles({0, 0, 0});
  rect.transform().SetLocalScale({-1, 1, 1});
  corners = rect.ScreenCorners();
  EXPECT_GT(corners[0].x, corners[3].x) << "mirrored by scale -1";
  EXPECT_TRUE(rect.Contains(ScreenOf({90, 140})));
  EXPECT_FALSE(rect.Contains(ScreenOf({110, 0})));
}

TEST_F(Rects, DescribeGivesTheScreenRectInReferencePixels) {
  world.screen = {540, 960};
  canvas->Refresh();
  RectTransform& button = *Box("Button", {0, 0}, {200, 100}).rectTransform();
  button.SetAnchors({0, 1}, {0, 1});
  button.SetPivot({0, 1});
  button.SetAnchoredPosition({40, -60});
  nlohmann::json out;
  button.Describe(out);
  ASSERT_TRUE(out.contains("rect"));
  EXPECT_NEAR(out["rect"][0].get<float>(), 40, 0.05f);
  EXPECT_NEAR(out["rect"][1].get<float>(), 60, 0.05f);
  EXPECT_NEAR(out["rect"][2].get<float>(), 200, 0.05f);
  EXPECT_NEAR(out["rect"][3].get<float>(), 100, 0.05f);
}

}  // namespace
}  // namespace engine::test
