/*
 * Checks the object pool by spawning and returning objects by pool name: order of reuse, growth,
 * placement, timed returns and misuse. Tests first build a scene with the pools they need, then
 * compare two counts: the holder's children are the copies in use and waiting, while poolLength
 * covers just the waiting ones. Small probe components record what happens inside the engine's own
 * steps, such as the position at enabling or a step cut short by an error. Delays are counted in
 * frames of 1/60 s.
 */
#include "game/scene_services/ObjectPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "ServiceScene.h"
#include "game/scene_services/Returntopool.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

using engine::GameObject;
using engine::LogLevel;
using game::ObjectPool;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Writes down where its object stood each time it was enabled.
class EnableProbe : public engine::Component {
 public:
  // Gets one entry per enabling, matched by index with rotations, so its size also tells how often
  // the step ran.
  std::vector<glm::vec3> positions;
  std::vector<glm::quat> rotations;
  void OnEnabled() override {
    positions.push_back(transform().position());
    rotations.push_back(transform().rotation());
  }
};

// Runs a test's action as its per-frame step and counts the steps that got to the end.
class Caller : public engine::Component {
 public:
  std::function<void()> action;
  int started = 0;
  int finished = 0;
  void OnFrame() override {
    ++started;
    action();
    // Not reached when the action throws, so started minus finished is the number of steps cut
    // short.
    ++finished;
  }
};

void WithProbe(GameObject& original) { original.AddComponent<EnableProbe>(); }

// Makes a setup function for a pool's original whose copies go back to the named pool by
// themselves. With seconds at zero or below, the component keeps its own default delay.
std::function<void(GameObject&)> WithReturn(std::string pool, float seconds = -1) {
  // Captures by value, because the function is called after this one has returned.
  return [pool, seconds](GameObject& original) {
    auto& back = original.AddComponent<game::Returntopool>();
    back.name = pool;
    if (seconds > 0) back.time = seconds;
  };
}

class ObjectPoolTest : public ::testing::Test {
 protected:
  // Called by the tests and not from SetUp, since each one needs its own pools. It must come
  // before a spawn or a look at a pool.
  void Build(std::vector<PoolWanted> pools) {
    LoadBuiltScene(driver, [pools](engine::World& world) { AddPoolManager(world, pools); });
  }
  // Turns a null result into an exception, so tests can use the reference without checking. A test
  // that expects null has to call the pool directly.
  static GameObject& Spawn(const std::string& name, glm::vec3 at = {}) {
    GameObject* object = ObjectPool::SpawnFromPool(name, at);
    if (!object) throw std::runtime_error("no object from pool '" + name + "'");
    return *object;
  }
  // Counts copies in use as well as waiting ones, so it rises when the pool has to make a new
  // object.
  static size_t Copies(const std::string& name) { return PoolNamed(name).parentObject->childCount(); }

  HeadlessDriver driver;
};

TEST_F(ObjectPoolTest, ACountOfZeroMakesTheFirstCopyAtTheFirstSpawn) {
  Build({{"Spark", 0, nullptr}});
  EXPECT_EQ(Copies("Spark"), 0u);
  GameObject& spark = Spawn("Spark");
  EXPECT_EQ(Copies("Spark"), 1u);
  EXPECT_EQ(&spark, &PoolNamed("Spark").parentObject->child(0));
  EXPECT_TRUE(spark.activeInHierarchy());
}

TEST_F(ObjectPoolTest, APoolAskedForMoreThanItHoldsGrowsAndKeepsEveryCopy) {
  Build({{"Spark", 3, nullptr}});
  std::vector<GameObject*> taken;
  // The first three come from the queue; the last two find it empty and have to be made.
  for (int i = 0; i < 5; ++i) taken.push_back(&Spawn("Spark"));
  EXPECT_EQ(Copies("Spark"), 5u);
  for (GameObject* object : taken) ObjectPool::ReturnToPool("Spark", *object);
  EXPECT_EQ(PoolNamed("Spark").poolLength(), 5u);
  // Five more come from the five it has.
  for (int i = 0; i < 5; ++i) Spawn("Spark");
  driver.Frames(1);
  EXPECT_EQ(Copies("Spark"), 5u);
}

TEST_F(ObjectPoolTest, ObjectsComeOutInTheOrderTheyWentIn) {
  Build({{"Spark", 3, nullptr}});
  GameObject& holder = *PoolNamed("Spark").parentObject;
  // The children stand in the order they were made, which is also the order the fresh queue gives
  // them out.
  const std::vector<GameObject*> made{&holder.child(0), &holder.child(1), &holder.child(2)};
  std::vector<GameObject*> first;
  for (int i = 0; i < 3; ++i) first.push_back(&Spawn("Spark"));
  EXPECT_THAT(first, ElementsAreArray(made));

  // Returned as 1, 0, 2, they must come out as 1, 0, 2. A stack would give 2, 0, 1.
  for (int i : {1, 0, 2}) ObjectPool::ReturnToPool("Spark", *made[i]);
  std::vector<GameObject*> second;
  for (int i = 0; i < 3; ++i) second.push_back(&Spawn("Spark"));
  EXPECT_THAT(second, ElementsAreArray({made[1], made[0], made[2]}));
}

TEST_F(ObjectPoolTest, ASpawnWithoutRotationKeepsThePreviousRotation) {
  const glm::quat authored = engine::Transform::FromEuler({0, 0, 30});
  Build({{"Spark", 1, [&](GameObject& original) { original.transform().SetRotation(authored); }}});
  GameObject& spark = Spawn("Spark", {1, 2, 3});
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1 instead of the components.
  EXPECT_NEAR(glm::abs(glm::dot(spark.transform().rotation(), authored)), 1, 1e-5) << "a new copy has the template's";

  const glm::quat lastUser = engine::Transform::FromEuler({0, 90, 0});
  spark.transform().SetRotation(lastUser);
  ObjectPool::ReturnToPool("Spark", spark);
  // Spawn passes no rotation: the position is replaced, but the turn left by the last user stays.
  GameObject& again = Spawn("Spark", {4, 5, 6});
  ASSERT_EQ(&again, &spark);
  EXPECT_NEAR(glm::abs(glm::dot(again.transform().rotation(), lastUser)), 1, 1e-5);
  EXPECT_EQ(again.transform().position(), glm::vec3(4, 5, 6));
}

TEST_F(ObjectPoolTest, TheObjectIsPlacedBeforeItsWhenEnabledStepRuns) {
  Build({{"Spark", 1, WithProbe}});
  const glm::quat turned = engine::Transform::FromEuler({10, 20, 0});
  GameObject* spark = ObjectPool::SpawnFromPool("Spark", {3, -4, 5}, turned);
  ASSERT_NE(spark, nullptr);
  auto& probe = *spark->GetComponent<EnableProbe>();
  // Exactly one entry means that making the copy for the pool did not run its enabled step; only
  // the spawn did.
  ASSERT_EQ(probe.positions.size(), 1u);
  EXPECT_EQ(probe.positions[0], glm::vec3(3, -4, 5));
  EXPECT_NEAR(glm::abs(glm::dot(probe.rotations[0], turned)), 1, 1e-5);
}

TEST_F(ObjectPoolTest, APoolWhoseWaitingCopiesWereDestroyedMakesANewOne) {
  Build({{"Spark", 2, nullptr}});
  GameObject& holder = *PoolNamed("Spark").parentObject;
  driver.world().Destroy(holder.child(0));
  driver.world().Destroy(holder.child(1));
  // Lets the destruction take effect, so the spawn meets a pool whose waiting copies are gone and
  // must make a live one under the same holder.
  driver.Frames(1);
  GameObject* spark = nullptr;
  EXPECT_NO_THROW(spark = &Spawn("Spark"));
  ASSERT_NE(spark, nullptr);
  EXPECT_TRUE(spark->activeSelf());
  EXPECT_EQ(spark->parent(), &holder);
  EXPECT_TRUE(driver.Errors().empty());
}

struct DelayCase {
  const char* name;
  float timeScale;
  // Two game seconds are 2 * 60 = 120 frames at normal speed, and 60 when each frame counts
  // double.
  int framesToReturn;  // 1/60 s frames of real time
};
// Failures name the case rather than dumping its bytes.
void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.name; }

class DelayedReturn : public ObjectPoolTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedReturn, ComesAfterTheDefaultTwoGameSeconds) {
  Build({{"Spark", 1, WithReturn("Spark")}});
  driver.world().time.scale = GetParam().timeScale;
  GameObject& spark = Spawn("Spark");
  // One frame short of the delay the object must still be out, which pins the return to a single
  // frame.
  driver.Frames(GetParam().framesToReturn - 1);
  EXPECT_TRUE(spark.activeSelf());
  driver.Frames(1);
  EXPECT_FALSE(spark.activeSelf());
  EXPECT_EQ(PoolNamed("Spark").poolLength(), 1u);
  EXPECT_EQ(spark.parent(), PoolNamed("Spark").parentObject.get());
}

INSTANTIATE_TEST_SUITE_P(Speeds, DelayedReturn,
                         ::testing::Values(DelayCase{"AtNormalSpeed", 1, 120}, DelayCase{"AtDoubleSpeed", 2, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectPoolTest, ASecondSpawnWaitsAFreshDelay) {
  Build({{"Spark", 1, WithReturn("Spark")}});
  GameObject& spark = Spawn("Spark");
  driver.Frames(120);
  ASSERT_FALSE(spark.activeSelf());
  // Half a second of waiting in the pool must not count towards the next delay.
  driver.Frames(30);
  ASSERT_EQ(&Spawn("Spark"), &spark);
  // Counted from the second spawn: 119 frames are too few and the 120th brings it back.
  driver.Frames(119);
  EXPECT_TRUE(spark.activeSelf());
  driver.Frames(1);
  EXPECT_FALSE(spark.activeSelf());
}

// Counting frames from the first spawn, its delay would end at 120. The object goes back at 60 and
// out again at 90, so it must still be out at 120 and return at 90 + 120 = 210.
TEST_F(ObjectPoolTest, AnObjectGivenBackEarlyIsNotGivenBackAgainByItsDelay) {
  Build({{"Spark", 1, WithReturn("Spark")}});
  GameObject& spark = Spawn("Spark");
  driver.Frames(60);
  ObjectPool::ReturnToPool("Spark", spark);
  driver.Frames(30);
  // The next user gets the same object half a second before the first delay would have run out.
  ASSERT_EQ(&Spawn("Spark"), &spark);
  driver.Frames(30);
  EXPECT_TRUE(spark.activeSelf()) << "the first user's delay took it away from the second";
  driver.Frames(90);
  EXPECT_FALSE(spark.activeSelf());
  EXPECT_EQ(PoolNamed("Spark").poolLength(), 1u);
  // A leftover delay returning an object that is already queued would have logged a warning.
  EXPECT_EQ(CountLines(driver.log(), LogLevel::Warning), 0u);
}

TEST_F(ObjectPoolTest, ASecondReturnOfAQueuedObjectIsIgnoredWithAWarning) {
  Build({{"Spark", 1, nullptr}});
  GameObject& spark = Spawn("Spark");
  ObjectPool::ReturnToPool("Spark", spark);
  ObjectPool::ReturnToPool("Spark", spark);
  // Were the object queued twice, the length would be 2 and the next two spawns would hand out the
  // same object.
  EXPECT_EQ(PoolNamed("Spark").poolLength(), 1u);
  EXPECT_EQ(CountLines(driver.log(), LogLevel::Warning, "'Spark'"), 1u);
  // Two users never share one object.
  GameObject& first = Spawn("Spark");
  // The queue held one object, which the first spawn took, so this one has to be newly made.
  GameObject& second = Spawn("Spark");
  EXPECT_NE(&first, &second);
}

struct UnknownNameCase {
  const char* name;
  // Receives the scene's "Held" object; the spawn case has no use for it and ignores it.
  std::function<void(GameObject&)> call;
};
void PrintTo(const UnknownNameCase& c, std::ostream* out) { *out << c.name; }

class UnknownPoolName : public ObjectPoolTest, public ::testing::WithParamInterface<UnknownNameCase> {};

TEST_P(UnknownPoolName, EndsTheCallingStepWithAnErrorAndTheGameGoesOn) {
  GameObject* held = nullptr;
  LoadBuiltScene(driver, [&](engine::World& world) {
    AddPoolManager(world, {{"Spark", 1, nullptr}});
    held = &world.CreateObject("Held");
    auto& caller = world.CreateObject("Caller").AddComponent<Caller>();
    // held is captured by reference and read when a frame runs; call is copied into the action.
    caller.action = [&, call = GetParam().call] { call(*held); };
    world.CreateObject("Bystander").AddComponent<Caller>().action = [] {};
  });
  driver.Frames(3);
  auto& caller = driver.Get<Caller>("Caller");
  EXPECT_EQ(caller.started, 3);
  // The error leaves the action as an exception, so no step reaches its end, yet the step is
  // started again in every frame.
  EXPECT_EQ(caller.finished, 0);
  EXPECT_EQ(driver.Get<Caller>("Bystander").finished, 3);
  // One error per frame. The closing quote in the search text keeps it from matching the real
  // pool's name.
  EXPECT_EQ(CountLines(driver.log(), LogLevel::Error, "'Sparkle'"), 3u);
  // The failed return must leave the object as it was and not switch it off.
  EXPECT_TRUE(held->activeSelf());
  EXPECT_EQ(PoolNamed("Spark").poolLength(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, UnknownPoolName,
    ::testing::Values(UnknownNameCase{"Spawn", [](GameObject&) { ObjectPool::SpawnFromPool("Sparkle", {}); }},
                      UnknownNameCase{"Return", [](GameObject& held) { ObjectPool::ReturnToPool("Sparkle", held); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectPoolTest, ARepeatedPoolNameIsLoggedAndTheOtherPoolsStillWork) {
  Build({{"Spark", 2, nullptr}, {"Spark", 5, nullptr}, {"Smoke", 1, nullptr}});
  EXPECT_EQ(CountLines(driver.log(), LogLevel::Error, "Spark"), 1u);
  // Two copies, not five or seven: the second definition neither replaces the first nor adds to
  // it.
  EXPECT_EQ(Copies("Spark"), 2u) << "the first definition of a name is the one built";
  EXPECT_EQ(Copies("Smoke"), 1u);
  EXPECT_TRUE(Spawn("Smoke").activeSelf());
  EXPECT_TRUE(Spawn("Spark").activeSelf());
  // Counts holders by name under the manager, since a second one could exist without being
  // reachable through the pool.
  size_t holders = 0;
  for (size_t i = 0; i < ObjectPool::instance->gameObject().childCount(); ++i)
    holders += ObjectPool::instance->gameObject().child(i).name() == "Spark";
  EXPECT_EQ(holders, 1u);
}

TEST_F(ObjectPoolTest, ASecondPoolManagerDestroysItsOwnObject) {
  LoadBuiltScene(driver, [](engine::World& world) {
    AddPoolManager(world, {{"Spark", 1, nullptr}}, "First");
    AddPoolManager(world, {{"Smoke", 1, nullptr}}, "Second");
  });
  // A handle is taken while the object still exists, because it can be asked about later when a
  // reference would be invalid.
  engine::Handle<GameObject> second = driver.Get("Second").handle();
  driver.Frames(1);
  EXPECT_FALSE(second.alive());
  EXPECT_EQ(&ObjectPool::instance->gameObject(), &driver.Get("First"));
  EXPECT_TRUE(Spawn("Spark").activeSelf());
}

TEST_F(ObjectPoolTest, WithNoPoolManagerACallIsSkippedWithOneError) {
  LoadBuiltScene(driver, [](engine::World& world) { world.CreateObject("Held"); });
  GameObject& held = driver.Get("Held");
  // Calls the pool directly, as the fixture's Spawn would throw on null. Unlike an unknown pool
  // name, a missing manager raises no exception.
  EXPECT_EQ(ObjectPool::SpawnFromPool("Spark", {}), nullptr);
  ObjectPool::ReturnToPool("Spark", held);
  EXPECT_TRUE(held.activeSelf());
  // One error for the spawn and one for the return.
  EXPECT_EQ(CountLines(driver.log(), LogLevel::Error, "ObjectPool"), 2u);
}

}  // namespace
}  // namespace test
