// The pointer reaching world objects through their 3D colliders: the camera's ray through the pointer picks the
// nearest collider within the far plane, and the UI still comes first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Volume3D.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "<object>:press" or "<object>:begin" for each event it gets. The vector is borrowed, so
// it has to outlive the calls.
class PressLog final : public Component, public PressHandler, public DragBeginHandler {
 public:
  explicit PressLog(std::vector<std::string>& log) : log_(&log) {}
  void OnPress(PointerEventData&) override { log_->push_back(gameObject().name() + ":press"); }
  void OnDragBegin(PointerEventData&) override { log_->push_back(gameObject().name() + ":begin"); }

 private:
  std::vector<std::string>* log_;
};

class PhysicsPointer : public UiFixture {
 public:
  PhysicsPointer() {
    world.AddSystem<PhysicsSystem>();
    camera->gameObject().AddComponent<PhysicsRaycaster>();
  }
  // A unit box at a world point that logs the pointer events it gets.
  GameObject& Thing(const std::string& name, glm::vec3 at) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>();
    o.AddComponent<PressLog>(log);
    return o;
  }
  // Drops the depth that WorldToScreen returns and keeps the pixel position, so a test can aim at
  // a world point.
  glm::vec2 ScreenAt(glm::vec3 point) const {
    const glm::vec3 s = camera->WorldToScreen(point);
    return {s.x, s.y};
  }
  // Press and release both come before the single Step, so a whole click falls into one frame.
  void PressAt(glm::vec2 screen) {
    Press(screen);
    Release(screen);
    Step();
  }
  std::vector<std::string> log;
};

TEST_F(PhysicsPointer, ThePressGoesToTheNearestColliderUnderThePointer) {
  // Far is created first, so picking by creation order would give the wrong answer; only the
  // distance along the ray favours Near.
  Thing("Far", {0, 0, 20});
  Thing("Near", {0, 0, 5});
  PressAt(ScreenAt({0, 0, 5}));
  EXPECT_THAT(log, ElementsAre("Near:press"));
  log.clear();
  // A unit box reaches 0.5 from its centre, so a point 3 to the side is well clear of Near.
  PressAt(ScreenAt({3, 0, 5}));
  EXPECT_THAT(log, IsEmpty()) << "nothing is there";
}

TEST_F(PhysicsPointer, TheUiComesFirstAndAHiddenOrFarObjectIsNotHit) {
  GameObject& thing = Thing("Thing", {0, 0, 5});
  const glm::vec2 at = ScreenAt({0, 0, 5});
  // Turns the pointer position into the panel's coordinates, which start at (540, 960) with y
  // reversed: a pointer at (640, 900) gives (100, 60).
  Box("Panel", {at.x - 540, 960 - at.y}, {100, 100});
  PressAt(at);
  EXPECT_THAT(log, IsEmpty()) << "the panel takes the press";

  Thing("Beyond", {0, 0, 900});
  camera->farPlane = 500;
  thing.SetActive(false);
  PressAt(ScreenAt({0, 0, 20}));
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(PhysicsPointer, AWorldObjectCanBeDragged) {
  Thing("Thing", {0, 0, 5});
  const glm::vec2 at = ScreenAt({0, 0, 5});
  Press(at);
  // This step separates the press from the movement. The move and the release then share the next
  // frame, and the drag must still begin.
  Step();
  MoveTo(at + glm::vec2(0, 40));
  Release(at + glm::vec2(0, 40));
  Step();
  EXPECT_THAT(log, ElementsAre("Thing:press", "Thing:begin"));
}

// The directions in the table have unit length, so the expected value is the distance from the
// origin to the entry point. Zero is a hit, for a ray that starts inside the shape.
struct RayCase {
  const char* name;
  Volume3D shape;
  glm::vec3 origin, direction;
  float expected;  // negative: a miss
};

TEST(VolumeRay, EntersBoxesAndSpheresOrMisses) {
  // The second argument is the half size: the near face is at 10 - 1 = 9, and a ray at x = 2 or y
  // = 1.5 passes outside.
  const Volume3D box = Volume3D::Box({0, 0, 10}, {1, 1, 1});
  // Straight on, the ray enters at 10 - 2 = 8. At y = 1.99 the half chord is sqrt(4 - 3.96) = 0.2,
  // so it enters at 9.8.
  const Volume3D ball = Volume3D::Sphere({0, 0, 10}, 2);
  const RayCase cases[] = {
      {"box ahead", box, {0, 0, 0}, {0, 0, 1}, 9},
      {"box beside", box, {2, 0, 0}, {0, 0, 1}, -1},
      {"box behind", box, {0, 0, 20}, {0, 0, 1}, -1},
      {"inside the box", box, {0, 0, 10}, {1, 0, 0}, 0},
      {"parallel to a face, outside", box, {0, 1.5f, 0}, {0, 0, 1}, -1},
      {"sphere ahead", ball, {0, 0, 0}, {0, 0, 1}, 8},
      {"sphere grazed", ball, {0, 1.99f, 0}, {0, 0, 1}, 9.8f},
      {"sphere missed", ball, {0, 2.1f, 0}, {0, 0, 1}, -1},
      {"sphere behind", ball, {0, 0, 20}, {0, 0, 1}, -1},
  };
  for (const RayCase& c : cases) {
    const auto at = c.shape.RayEntry(c.origin, c.direction);
    if (c.expected < 0) {
      // The streamed message is evaluated only when the check fails, so *at is read only when
      // there is a value.
      EXPECT_FALSE(at) << c.name << ": " << *at;
    } else {
      // ASSERT rather than EXPECT: the test has to stop here on a miss, before the next line reads
      // *at.
      ASSERT_TRUE(at) << c.name;
      EXPECT_NEAR(*at, c.expected, 0.05f) << c.name;
    }
  }
}

}  // namespace
}  // namespace engine::test
