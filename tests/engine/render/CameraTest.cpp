/*
 * Checks the camera's projection both ways on the fixture's 540 x 960 screen: world to screen,
 * screen to world and screen to ray. Screen points carry the depth along the camera's forward axis
 * in z, which is what lets a point make the round trip.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace engine {
namespace {

using CameraTest = test::RenderFixture;

struct Pose {
  glm::vec3 position;
  glm::vec3 euler;
  float fieldOfView;
};

TEST_F(CameraTest, ScreenToWorldAndBackReturnsTheSamePointAndDepth) {
  const Pose poses[] = {{{0, 0, -10}, {0, 0, 0}, 60}, {{3, 7, -25}, {20, 0, 0}, 45}, {{-2, 4, 1}, {35, -15, 10}, 75}};
  const glm::vec2 points[] = {{0, 0}, {270, 480}, {539, 959}, {12.5f, 800.25f}};
  const float depths[] = {0.5f, 10, 137};
  for (const Pose& pose : poses) {
    camera->transform().SetPosition(pose.position);
    camera->transform().SetEulerAngles(pose.euler);
    camera->fieldOfView = pose.fieldOfView;
    for (glm::vec2 p : points)
      for (float depth : depths) {
        const glm::vec3 back = camera->WorldToScreen(camera->ScreenToWorld(p, depth));
        EXPECT_NEAR(back.x, p.x, 1e-2f) << "depth " << depth;
        EXPECT_NEAR(back.y, p.y, 1e-2f) << "depth " << depth;
        // Float error grows with distance, so the tolerance is relative: 0.0005 at depth 0.5,
        // 0.137 at depth 137.
        EXPECT_NEAR(back.z, depth, 1e-3f * depth);
      }
  }
}

TEST_F(CameraTest, WorldAxesMapToScreenWithYDown) {
  const glm::vec3 centre = camera->WorldToScreen({0, 0, 0});
  EXPECT_NEAR(centre.x, 270, 1e-3f);
  EXPECT_NEAR(centre.y, 480, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  // Right in the world is right on screen; up in the world is up on screen (smaller y).
  EXPECT_GT(camera->WorldToScreen({1, 0, 0}).x, centre.x);
  EXPECT_LT(camera->WorldToScreen({0, 1, 0}).y, centre.y);
  // The top edge of the screen is half the vertical field of view above the axis.
  const float top = 10 * std::tan(glm::radians(camera->fieldOfView / 2));
  EXPECT_NEAR(camera->WorldToScreen({0, top, 0}).y, 0, 1e-2f);
  // The full 960 pixel height spans 2 * top units at depth 10; at 60 degrees that is 11.55 / 960,
  // about 0.012 units per pixel.
  EXPECT_NEAR(camera->UnitsPerPixel(10), 2 * top / 960, 1e-6f);
}

TEST_F(CameraTest, RayThroughAScreenPointHitsWhatIsDrawnThere) {
  camera->transform().SetEulerAngles({10, 5, 0});
  const glm::vec2 tap(100, 700);
  const Ray ray = camera->ScreenPointToRay(tap);
  EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
  // 42 is an arbitrary distance: every point of the ray projects back to the tapped pixel.
  const glm::vec3 hit = camera->WorldToScreen(ray.At(42));
  EXPECT_NEAR(hit.x, tap.x, 1e-2f);
  EXPECT_NEAR(hit.y, tap.y, 1e-2f);
}

}  // namespace
}  // namespace engine
