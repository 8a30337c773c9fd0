/*
 * Checks what Instantiate does to the references a template holds, where a copy is placed, and
 * which component comes back when a component is copied. The tests build a template, copy it and
 * compare addresses: a handle to a part of the template has to lead to the matching part of the
 * copy, while a handle to something outside keeps its target.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "Recorder.h"
#include "WorldFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Holds every kind of reference a template can keep to its own parts and to the scene.
class Wiring : public Component {
 public:
  Handle<GameObject> self;
  Handle<GameObject> bar;
  Handle<Recorder> barRecorder;
  Handle<GameObject> outside;
  std::vector<Handle<GameObject>> parts;
  Event<int> onHit;
};

using Instantiate = WorldFixture;

TEST_F(Instantiate, CopyIsNamedAsACloneAndItsReferencesIntoTheTemplatePointAtItsOwnParts) {
  GameObject& scene = world.CreateObject("Scene");
  GameObject& enemy = world.CreateTemplate("Enemy");
  GameObject& bar = TemplateWith("Bar", &enemy);
  Wiring& wiring = enemy.AddComponent<Wiring>();
  wiring.self = enemy;
  wiring.bar = bar;
  wiring.barRecorder = bar.GetComponent<Recorder>();
  wiring.outside = scene;
  // The list mixes parts and an outsider, so in the copy {bar, scene, enemy} has to read as
  // {copyBar, scene, copy}, in the same order.
  wiring.parts = {bar, scene, enemy};
  // The lambda writes into whichever Recorder the event hands it, so after Invoke(42) the two
  // values tell whether the copy's Bar or the template's was reached.
  wiring.onHit.Bind(wiring.barRecorder, std::function<void(Recorder&, int)>([](Recorder& r, int hp) { r.value = hp; }));

  GameObject& copy = world.Instantiate(enemy);
  GameObject& copyBar = copy.child(0);
  const Wiring& w = *copy.GetComponent<Wiring>();

  EXPECT_EQ(copy.name(), "Enemy(Clone)");
  EXPECT_EQ(copyBar.name(), "Bar");
  EXPECT_EQ(w.self.get(), &copy);
  EXPECT_EQ(w.bar.get(), &copyBar);
  EXPECT_EQ(w.barRecorder.get(), copyBar.GetComponent<Recorder>());
  EXPECT_EQ(w.outside.get(), &scene);
  EXPECT_THAT(w.parts, ElementsAre(Handle<GameObject>(copyBar), Handle<GameObject>(scene), Handle<GameObject>(copy)));

  w.onHit.Invoke(42);
  EXPECT_EQ(copyBar.GetComponent<Recorder>()->value, 42);
  EXPECT_EQ(bar.GetComponent<Recorder>()->value, 0) << "the template's own part must not hear the copy's event";

  // The template itself is untouched, and a second copy is wired to itself, not to the first.
  EXPECT_EQ(wiring.bar.get(), &bar);
  GameObject& second = world.Instantiate(enemy);
  EXPECT_EQ(second.GetComponent<Wiring>()->bar.get(), &second.child(0));
}

// A copy constructor that juggles handles through temporaries, growing vectors and reassignment.
class Juggler : public Component {
 public:
  Juggler() = default;
  Juggler(const Juggler& other) : Component(other) {
    for (const auto& h : other.targets) {
      Handle<GameObject> temporary = h;
      // Growing the vector may move the handles stored so far to new memory, while the local one
      // ends with each pass.
      targets.push_back(temporary);
    }
    Handle<GameObject> dropped = other.targets.front();
    dropped = nullptr;
    // These handles are gone before the constructor returns, so whatever redirects the copy's
    // references afterwards must not write to them.
    std::vector<Handle<GameObject>> scratch(other.targets);
    scratch.clear();
  }
  std::vector<Handle<GameObject>> targets;
};

TEST_F(Instantiate, HandlesInTemporariesOfACopyConstructorAreSafe) {
  GameObject& enemy = world.CreateTemplate("Enemy");
  GameObject& part = world.CreateTemplate("Part", &enemy);
  Juggler& juggler = enemy.AddComponent<Juggler>();
  // Odd entries refer to the root and even ones to its child, so in the copy the targets must
  // alternate between child(0) and the copy itself.
  for (int i = 0; i < 20; ++i) juggler.targets.emplace_back(i % 2 ? enemy : part);

  GameObject& copy = world.Instantiate(enemy);
  const auto& targets = copy.GetComponent<Juggler>()->targets;
  ASSERT_EQ(targets.size(), 20u);
  for (size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i].get(), i % 2 ? &copy : &copy.child(0)) << i;
}

TEST_F(Instantiate, PlacedCopyIsWhereItWasPutBeforeItsCreationStep) {
  GameObject& bullet = TemplateWith("B");
  glm::vec3 seen{};
  // The hook is a plain member, so the copy carries it too and runs it in its own creation step.
  // Reading the position there shows that it was set before that step, which a check after
  // Instantiate could not.
  bullet.GetComponent<Recorder>()->hook = [&](Recorder& r, std::string_view step) {
    if (step == "create") seen = r.transform().position();
  };
  GameObject& holder = world.CreateObject("Holder");
  holder.transform().SetPosition({10, 0, 0});

  // The position is given in world space: under a holder at x = 10, a world x of 1 becomes a local
  // x of 1 - 10 = -9. The quaternion takes w first, so this one is no rotation.
  GameObject& copy = world.Instantiate(bullet, {1, 2, 3}, glm::quat(1, 0, 0, 0), &holder);
  EXPECT_LT(glm::distance(seen, glm::vec3(1, 2, 3)), 1e-5f);
  EXPECT_LT(glm::distance(copy.transform().localPosition(), glm::vec3(-9, 2, 3)), 1e-5f);
  EXPECT_EQ(copy.parent(), &holder);
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_TRUE(bullet.activeSelf());
}

TEST_F(Instantiate, CopyOfAComponentIsTheCopysMatchingComponent) {
  GameObject& enemy = world.CreateTemplate("Enemy");
  enemy.AddComponent<Recorder>(events, "first");
  // Two components of one type make a lookup by type alone insufficient, as that could return the
  // first.
  Recorder& second = enemy.AddComponent<Recorder>(events, "second");
  Recorder& copied = world.Instantiate(second);
  EXPECT_EQ(copied.tag, "second");
  // Copying a component copies its whole object, which shows up here as the newest root.
  EXPECT_EQ(&copied.gameObject(), world.roots().back().get());
}

}  // namespace
}  // namespace engine::test
