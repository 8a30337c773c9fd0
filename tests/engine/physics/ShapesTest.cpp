// Where colliders reach: 2D footprints through rotation and scale, 3D spheres against boxes, and the 2D queries.
#include "PhysicsFixture.h"

namespace engine::test {
namespace {

struct Placement {
  glm::vec3 position{0, 0, 0};
  glm::vec3 euler{0, 0, 0};
  glm::vec3 scale{1, 1, 1};
  glm::vec3 parentScale{1, 1, 1};
  glm::vec3 offset{0, 0, 0};  // collider offset or centre
};

GameObject& Place(World& world, const Placement& p) {
  GameObject& parent = world.CreateObject("parent");
  parent.transform().SetLocalScale(p.parentScale);
  GameObject& o = world.CreateObject("body", &parent);
  o.transform().SetLocalPosition(p.position);
  o.transform().SetLocalEulerAngles(p.euler);
  o.transform().SetLocalScale(p.scale);
  return o;
}

struct Overlap2DCase {
  const char* name;
  Placement other;  // against a unit square at the origin
  bool overlaps;
};
void PrintTo(const Overlap2DCase& c, std::ostream* os) { *os << c.name; }


const Overlap2DCase kOverlap2DCases[] = {
    {"Apart", {.position = {1.2f, 0, 0}}, false},
    {"Crossing", {.position = {0.9f, 0, 0}}, true},
    // The corner of a turned square reaches further than its sides would.
    {"TurnedReachesWithItsCorner", {.position = {1.1f, 0, 0}, .euler = {0, 0, 45}}, true},
    // Inside the bounding box of the turned square, outside the square itself.
    {"TurnedMissesPastItsSide", {.position = {0.9f, 0.9f, 0}, .euler = {0, 0, 45}}, false},
    // Local position 0.7 is world 1.4, and the half-width is 1.
    {"ScaledByItsParent", {.position = {0.7f, 0, 0}, .parentScale = {2, 2, 1}}, true},
    // The offset is scaled too: the centre sits at 2 - 0.5 * 2 = 1, half-width 1.
    {"OffsetScalesWithTheObject", {.position = {2, 0, 0}, .scale = {2, 1, 1}, .offset = {-0.5f, 0, 0}}, true},
    {"DepthIsIgnored", {.position = {0.5f, 0, 40}}, true},
    {"TurnedEdgeOnCoversNoArea", {.euler = {0, 90, 0}}, false},
};

class Overlap2D : public PhysicsFixture, public ::testing::WithParamInterface<Overlap2DCase> {};

TEST_P(Overlap2D, FootprintsFollowTheWholeTransform) {
  const Overlap2DCase& c = GetParam();
  auto& square = world.CreateObject("square").AddComponent<BoxCollider2D>();
  auto& other = Place(world, c.other).AddComponent<BoxCollider2D>(glm::vec2(1, 1), glm::vec2(c.other.offset));
  EXPECT_EQ(PhysicsSystem::Overlaps(square, other), c.overlaps);
  EXPECT_EQ(PhysicsSystem::Overlaps(other, square), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(Table, Overlap2D, ::testing::ValuesIn(kOverlap2DCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct Overlap3DCase {
  const char* name;
  bool sphere;         // the placed one is a sphere of radius 0.5, or a unit box
  Placement other;
  bool againstSphere;  // what sits at the origin: a sphere of radius 0.5, or a unit box
  bool overlaps;
};
void PrintTo(const Overlap3DCase& c, std::ostream* os) { *os << c.name; }


const Overlap3DCase kOverlap3DCases[] = {
    {"SpheresCrossing", true, {.position = {0, 0.9f, 0}}, true, true},
    {"SpheresApart", true, {.position = {0, 0, 1.1f}}, true, false},
    // 0.3 * sqrt(2) = 0.42 from the box's edge.
    {"SphereNearTheBoxEdge", true, {.position = {0.8f, 0.8f, 0}}, false, true},
    // 0.4 * sqrt(2) = 0.57 from the edge, though inside the sphere's bounding box.
    {"SpherePastTheBoxEdge", true, {.position = {0.9f, 0.9f, 0}}, false, false},
    // The largest scale axis grows the radius to 1.5.
    {"SphereScaledUp", true, {.position = {0, 1.8f, 0}, .scale = {1, 3, 1}}, false, true},
    {"SphereCentreOffset", true, {.position = {3, 0, 0}, .offset = {-2.2f, 0, 0}}, false, true},
    {"BoxesApartInDepth", false, {.position = {0.5f, 0.5f, 1.2f}}, false, false},
    {"BoxesCrossing", false, {.position = {0.5f, 0.5f, 0.9f}}, false, true},
    // Boxes stay along the world axes, so turning one does not bring its corner closer.
    {"TurnedBoxStaysAligned", false, {.position = {1.1f, 0, 0}, .euler = {0, 0, 45}}, false, false},
};

class Overlap3D : public PhysicsFixture, public ::testing::WithParamInterface<Overlap3DCase> {};

TEST_P(Overlap3D, ShapesMeetWhereTheirVolumesCross) {
  const Overlap3DCase& c = GetParam();
  GameObject& origin = world.CreateObject("origin");
  Collider3D& fixed = c.againstSphere ? static_cast<Collider3D&>(origin.AddComponent<SphereCollider>(0.5f))
                                      : origin.AddComponent<BoxCollider>(glm::vec3(1));
  GameObject& o = Place(world, c.other);
  Collider3D& other = c.sphere ? static_cast<Collider3D&>(o.AddComponent<SphereCollider>(0.5f, c.other.offset))
                               : o.AddComponent<BoxCollider>(glm::vec3(1), c.other.offset);
  EXPECT_EQ(PhysicsSystem::Overlaps(fixed, other), c.overlaps);
  EXPECT_EQ(PhysicsSystem::Overlaps(other, fixed), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(Table, Overlap3D, ::testing::ValuesIn(kOverlap3DCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, QueriesFindLiveCollidersInTheOrderTheyCameAlive) {
  GameObject& right = Square("right", 0.8f);
  GameObject& left = Square("left", 0);
  GameObject& off = Square("off", 0.4f);
  off.GetComponent<BoxCollider2D>()->SetEnabled(false);
  auto names = [](const std::vector<BoxCollider2D*>& found) {
    std::vector<std::string> out;
    for (auto* c : found) out.push_back(c->gameObject().name());
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(physics.OverlapPoint({0.4f, 0})), Names({"right", "left"}));
  // A point on a border is inside.
  EXPECT_EQ(names(physics.OverlapPoint({-0.5f, 0.5f})), Names({"left"}));
  EXPECT_EQ(names(physics.OverlapPoint({5, 0})), Names{});
  EXPECT_EQ(names(physics.OverlapBox({2, 0}, {1, 1})), Names{});
  EXPECT_EQ(names(physics.OverlapBox({2, 0}, {1.8f, 1})), Names({"right"}));
  // Turned 45 degrees its corner reaches 1.06 to the left of 2.1, past the right square's edge at 1.3.
  EXPECT_EQ(names(physics.OverlapBox({2.1f, 0}, {1.5f, 1.5f}, 45)), Names({"right"}));
  EXPECT_EQ(names(physics.Overlapping(*off.GetComponent<BoxCollider2D>())), Names({"right", "left"}));
  EXPECT_EQ(names(physics.Overlapping(*right.GetComponent<BoxCollider2D>())), Names({"left"}));
  left.SetActive(false);
  right.GetComponent<BoxCollider2D>()->size = {0.1f, 0.1f};
  EXPECT_EQ(names(physics.OverlapPoint({0.4f, 0})), Names{});
}

}  // namespace
}  // namespace engine::test
