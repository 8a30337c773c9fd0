/*
 * Checks how a transform's local and world values follow from each other: through a parent, across
 * a change of parent, and between Euler angles and quaternions. The tests with a parent start from
 * the same moved, turned and scaled one, so a step left out or taken in the wrong order shows in
 * the numbers. The first two tests use the same placement in opposite directions, local to world
 * and then world to local.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "WorldFixture.h"

namespace engine::test {
namespace {

constexpr float kTolerance = 1e-4f;

// Angles are compared here too, as plain numbers without wrapping: 359.999 against 0 fails
// although the rotations nearly agree.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_LT(glm::distance(actual, expected), kTolerance) << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                                         << ") vs (" << expected.x << ", " << expected.y << ", "
                                                         << expected.z << ")";
}
// Both signs of a quaternion are the same rotation.
void ExpectSameRotation(glm::quat a, glm::quat b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, kTolerance); }

class TransformTest : public WorldFixture {
 protected:
  // A parent moved, turned a quarter about y and scaled by 2.
  GameObject& Parent() {
    GameObject& p = world.CreateObject("Parent");
    p.transform().SetLocalPosition({10, 0, 0});
    p.transform().SetLocalEulerAngles({0, 90, 0});
    p.transform().SetLocalScale({2, 2, 2});
    return p;
  }
};

TEST_F(TransformTest, WorldValuesComposeWithTheParent) {
  GameObject& parent = Parent();
  Transform& child = world.CreateObject("Child", &parent).transform();
  // Scale, then turn, then move: (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (10, 0, -2).
  child.SetLocalPosition({1, 0, 0});
  child.SetLocalEulerAngles({0, 90, 0});
  child.SetLocalScale({1, 3, 1});

  ExpectNear(child.position(), {10, 0, -2});  // +x turned a quarter about y points to -z
  ExpectNear(child.eulerAngles(), {0, 180, 0});
  ExpectNear(child.lossyScale(), {2, 6, 2});
  ExpectNear(child.forward(), {0, 0, -1});

  // The setters run the other way: the offset (0, 4, 0) lies on the turn axis, so only the scale
  // of 2 changes it, to (0, 2, 0).
  child.SetPosition({10, 4, 0});
  ExpectNear(child.localPosition(), {0, 2, 0});
  // World angle 0 under a parent turned by 90 needs -90 locally, which reads back as 270.
  child.SetEulerAngles({0, 0, 0});
  ExpectNear(child.localEulerAngles(), {0, 270, 0});
  ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlaceOrTheLocalValues) {
  GameObject& parent = Parent();
  GameObject& kept = world.CreateObject("Kept");
  kept.transform().SetLocalPosition({10, 0, -2});
  kept.transform().SetLocalEulerAngles({0, 180, 0});
  kept.transform().SetLocalScale({2, 6, 2});
  // Keeping the world place solves for new local values: the offset (0, 0, -2) turned back is (2,
  // 0, 0), halved (1, 0, 0).
  kept.SetParent(&parent, true);
  ExpectNear(kept.transform().position(), {10, 0, -2});
  ExpectNear(kept.transform().localPosition(), {1, 0, 0});
  ExpectNear(kept.transform().localEulerAngles(), {0, 90, 0});
  ExpectNear(kept.transform().localScale(), {1, 3, 1});

  GameObject& local = world.CreateObject("Local");
  local.transform().SetLocalPosition({1, 0, 0});
  // With false the local numbers stay, so the object jumps in the world.
  local.SetParent(&parent, false);
  ExpectNear(local.transform().localPosition(), {1, 0, 0});
  ExpectNear(local.transform().position(), {10, 0, -2});

  local.SetParent(nullptr, true);
  ExpectNear(local.transform().localPosition(), {10, 0, -2});
  EXPECT_EQ(local.parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderADescendantIsRefused) {
  GameObject& parent = Parent();
  GameObject& child = world.CreateObject("Child", &parent);
  parent.SetParent(&child);
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(child.parent(), &parent);
  EXPECT_TRUE(captured.Contains("descendant"));
}

class EulerRoundTrip : public ::testing::TestWithParam<glm::vec3> {};

TEST_P(EulerRoundTrip, AnglesComeBackWrappedToZeroTo360) {
  const glm::vec3 degrees = GetParam();
  const glm::vec3 back = Transform::ToEuler(Transform::FromEuler(degrees));
  // glm::mod rounds towards minus infinity, so -30 becomes 330 and 720 becomes 0. The table keeps
  // x within a quarter turn of zero, because beyond that a second triple describes the same
  // rotation.
  glm::vec3 wrapped = glm::mod(degrees, glm::vec3(360));
  ExpectNear(back, wrapped);
  ExpectSameRotation(Transform::FromEuler(back), Transform::FromEuler(degrees));
}

INSTANTIATE_TEST_SUITE_P(Table, EulerRoundTrip,
                         ::testing::Values(glm::vec3(0, 0, 0), glm::vec3(10, 20, 30), glm::vec3(0, 0, 90),
                                           glm::vec3(0, 180, 0), glm::vec3(-30, 0, 0), glm::vec3(45, 270, 350),
                                           glm::vec3(80, -45, 120), glm::vec3(0, 720, 0)));

TEST(Transform, EulerAnglesTurnZThenXThenY) {
  // z first: +x goes to +y; then x by 90: +y goes to +z; then y by 90: +z goes to +x.
  const glm::quat q = Transform::FromEuler({90, 90, 90});
  // The order matters here: turning x, then y, then z would take +x to -z instead.
  ExpectNear(q * glm::vec3(1, 0, 0), {1, 0, 0});
  ExpectNear(Transform::FromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

}  // namespace
}  // namespace engine::test
