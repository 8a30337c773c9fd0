// How bodies move: ballistic flight in game time, impulses, spin, and a still start when shown again.
#include <glm/gtc/constants.hpp>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// One launch to follow. The body keeps its default mass, and the launch impulse is compared
// directly as the starting velocity.
struct FlightCase {
  const char* name;
  bool useGravity;
  float gravityScale;
  glm::vec3 launch;
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }


const FlightCase kFlightCases[] = {
    {"Thrown", true, 1, {3, 10, -2}},
    {"LightGravity", true, 0.25f, {0, 4, 0}},
    {"NoGravity", false, 1, {-5, 1, 0}},
};

// PhysicsFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class Flight : public PhysicsFixture, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(Flight, FollowsTheBallisticCurveAtAFixedFrameTime) {
  const FlightCase& c = GetParam();
  GameObject& o = world.CreateObject("sprite");
  const glm::vec3 start{1, 2, 3};
  o.transform().SetPosition(start);
  auto& body = o.AddComponent<Rigidbody>();
  body.useGravity = c.useGravity;
  body.gravityScale = c.gravityScale;
  body.AddForce(c.launch);
  const glm::vec3 g = c.useGravity ? physics.gravity * c.gravityScale : glm::vec3(0);
  for (int frames : {1, 30, 90}) {
    // The counts are totals since the start, not additions: the loop steps 1, then 29, then 60
    // frames, sampling one continuous flight.
    Step(frames - int(world.time.frame));
    const float t = float(frames * kFrame);
    // The exact parabola, not an approximation of it. Updating the velocity first and then moving
    // by it would drift by g * t * kFrame / 2, which after 90 frames (1.5 s) is 0.0125 * g, so
    // each step has to account for the half t squared term.
    const glm::vec3 expected = start + c.launch * t + g * (t * t / 2);
    const glm::vec3 at = o.transform().position();
    EXPECT_NEAR(at.x, expected.x, 1e-3f) << "after " << frames << " frames";
    EXPECT_NEAR(at.y, expected.y, 1e-3f) << "after " << frames << " frames";
    EXPECT_NEAR(at.z, expected.z, 1e-3f) << "after " << frames << " frames";
    EXPECT_NEAR(body.velocity.y, c.launch.y + g.y * t, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Flight, ::testing::ValuesIn(kFlightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ImpulsesAreSharedByMassAndSpinTurnsTheBody) {
  GameObject& o = world.CreateObject("sprite");
  auto& body = o.AddComponent<Rigidbody>();
  body.mass = 2;
  body.useGravity = false;
  // Drag would slow the spin, and the body would fall short of the half turn checked below.
  body.angularDrag = 0;
  body.AddForce({4, 0, 0});
  body.AddTorque({0, 0, 2 * glm::pi<float>()});  // half a turn per second
  // An impulse acts at once, before any step: 4 / 2 = 2. Over 60 frames, one second, that moves
  // the body by 2, while the torque, also halved by the mass, turns its right side to -x.
  EXPECT_FLOAT_EQ(body.velocity.x, 2);
  Step(60);
  EXPECT_NEAR(o.transform().position().x, 2, 1e-3f);
  const glm::vec3 right = o.transform().right();
  EXPECT_NEAR(right.x, -1, 1e-3f);
  EXPECT_NEAR(right.y, 0, 1e-3f);
}

TEST_F(PhysicsFixture, BodiesMoveOnlyInGameTimeAndWhenFree) {
  auto& paused = world.CreateObject("paused").AddComponent<Rigidbody>();
  auto& kinematic = world.CreateObject("kinematic").AddComponent<Rigidbody>();
  kinematic.isKinematic = true;
  kinematic.AddForce({0, 5, 0});
  GameObject& hidden = world.CreateObject("hidden");
  hidden.AddComponent<Rigidbody>();
  hidden.SetActive(false);
  // A time scale of 0 lets frames pass without game time, so even the free body stays exactly
  // where it is.
  world.time.scale = 0;
  Step(10);
  EXPECT_EQ(paused.transform().position(), glm::vec3(0));
  world.time.scale = 1;
  Step(10);
  // The same body falls once time runs, which shows that the pause held it and not a lack of
  // gravity.
  EXPECT_LT(paused.transform().position().y, 0);
  EXPECT_EQ(kinematic.transform().position(), glm::vec3(0));
  EXPECT_EQ(hidden.transform().position(), glm::vec3(0));
}

TEST_F(PhysicsFixture, APooledBodyShownAgainStartsStill) {
  GameObject& o = world.CreateObject("death sprite");
  auto& body = o.AddComponent<Rigidbody>();
  body.AddForce({3, 6, 0});
  body.AddTorque({0, 0, 4});
  Step(20);
  o.SetActive(false);
  o.transform().SetPosition({5, 5, 0});
  // Showing the object again clears both velocities but keeps the position set while it was
  // hidden.
  o.SetActive(true);
  EXPECT_EQ(body.velocity, glm::vec3(0));
  EXPECT_EQ(body.angularVelocity, glm::vec3(0));
  Step();
  const float t = float(kFrame);
  // A leftover speed of 3 would shift x by 3 / 60 = 0.05 in this one frame; y moves only by a
  // first frame of falling from rest.
  EXPECT_NEAR(o.transform().position().x, 5, 1e-5f);
  EXPECT_NEAR(o.transform().position().y, 5 + physics.gravity.y * t * t / 2, 1e-5f);
}

// A bullet flown by its body into an enemy: the contact begins on the first frame the shapes cross, and the enemy
// destroying the bullet ends it when the bullet is freed.
TEST_F(PhysicsFixture, ABulletFlownIntoAnEnemyHitsOnTheFrameTheyCross) {
  GameObject& enemy = world.CreateObject("enemy");
  enemy.AddComponent<BoxCollider>(glm::vec3(1));
  // The enemy's collider came alive first, so it hears the begin first and marks the bullet before
  // the bullet's own handler gets its turn.
  enemy.AddComponent<ContactLog>(events, [&](ContactLog&, GameObject& other, bool begin) {
    if (begin) world.Destroy(other);
  });
  GameObject& bullet = world.CreateObject("bullet");
  bullet.transform().SetPosition({-2, 0, 0});
  bullet.AddComponent<SphereCollider>(0.25f);
  bullet.AddComponent<ContactLog>(events);
  auto& body = bullet.AddComponent<Rigidbody>();
  body.useGravity = false;
  // With the default mass the speed is 6, or 0.1 a frame: x is -0.8 after 12 frames and -0.7 after
  // 13.
  body.AddForce({6, 0, 0});
  // The shapes cross once the bullet is past x = -0.75, which it is after 13 frames of 0.1.
  Step(12);
  EXPECT_EQ(Take(), Events{});
  Step();
  // Begin and end fall in the same frame, since the bullet is freed at its end. No line starts
  // with "bullet", although it has a ContactLog too.
  EXPECT_EQ(Take(), Events({"enemy+bullet", "enemy-bullet"}));
}

}  // namespace
}  // namespace engine::test
