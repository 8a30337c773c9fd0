// When 2D contacts begin and end, who hears them, and in which order.
#include <stdexcept>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

struct DeliveryCase {
  const char* name;
  bool startTouching;  // B starts on A (begin already delivered) or off to the side
  std::function<void(World&, GameObject& a, GameObject& b)> act;
  Events atOnce;     // heard inside the action itself
  Events afterStep;  // heard during the next frame
};
void PrintTo(const DeliveryCase& c, std::ostream* os) { *os << c.name; }


void MoveTo(GameObject& o, float x) { o.transform().SetPosition({x, 0, 0}); }

const DeliveryCase kDeliveryCases[] = {
    {"StartOverlapping", false, [](World&, GameObject&, GameObject& b) { MoveTo(b, 0.5f); }, {}, {"A+B", "B+A"}},
    {"KeepOverlapping", true, [](World&, GameObject&, GameObject& b) { MoveTo(b, 0.6f); }, {}, {}},
    {"StopOverlapping", true, [](World&, GameObject&, GameObject& b) { MoveTo(b, 3); }, {}, {"A-B", "B-A"}},
    {"EdgesOnlyTouch", false, [](World&, GameObject&, GameObject& b) { MoveTo(b, 1); }, {}, {}},
    {"ColliderDisabled", true,
     [](World&, GameObject&, GameObject& b) { b.GetComponent<BoxCollider2D>()->SetEnabled(false); },
     {"A-B", "B-A"}, {}},
    {"ColliderDisabledAndEnabledAgain", true,
     [](World&, GameObject&, GameObject& b) {
       b.GetComponent<BoxCollider2D>()->SetEnabled(false);
       b.GetComponent<BoxCollider2D>()->SetEnabled(true);
     },
     {"A-B", "B-A"}, {"A+B", "B+A"}},
    {"DisabledColliderStartsNothing", false,
     [](World&, GameObject&, GameObject& b) {
       b.GetComponent<BoxCollider2D>()->SetEnabled(false);
       MoveTo(b, 0.5f);
     },
     {}, {}},
    {"ObjectDeactivated", true, [](World&, GameObject&, GameObject& b) { b.SetActive(false); }, {"A-B"}, {}},
    {"ParentDeactivated", true,
     [](World& w, GameObject&, GameObject& b) {
       GameObject& parent = w.CreateObject("P");
       b.SetParent(&parent);
       parent.SetActive(false);
     },
     {"A-B"}, {}},
    // Both go dark in one call: the child hears nothing although the switch-off reaches it only afterwards.
    {"DeactivatedWithAChildItTouches", true,
     [](World&, GameObject& a, GameObject& b) {
       b.SetParent(&a);
       a.SetActive(false);
     },
     {}, {}},
    // Marked for destruction: out of contact at the next physics step, before the object is freed.
    {"ObjectDestroyed", true, [](World& w, GameObject&, GameObject& b) { w.Destroy(b); }, {}, {"A-B"}},
    {"HandlerDisabled", false,
     [](World&, GameObject&, GameObject& b) {
       b.GetComponent<ContactLog>()->SetEnabled(false);
       MoveTo(b, 0.5f);
     },
     {}, {"A+B"}},
};

class ContactDelivery : public PhysicsFixture, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(ContactDelivery, DeliversExactlyTheExpectedContacts) {
  const DeliveryCase& c = GetParam();
  GameObject& a = Square("A", 0);
  GameObject& b = Square("B", c.startTouching ? 0.5f : 3);
  Step();
  ASSERT_EQ(Take(), c.startTouching ? Events({"A+B", "B+A"}) : Events{});

  c.act(world, a, b);
  EXPECT_EQ(Take(), c.atOnce);
  Step();
  EXPECT_EQ(Take(), c.afterStep);
  Step();
  EXPECT_EQ(Take(), Events{}) << "a contact is told once";
}

INSTANTIATE_TEST_SUITE_P(Table, ContactDelivery, ::testing::ValuesIn(kDeliveryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pair order follows the order colliders came alive, not where they stand: C is leftmost but came last.
TEST_F(PhysicsFixture, AnObjectSwitchedOffEarlierInTheStepHearsNothing) {
  GameObject* c = nullptr;
  Square("A", 0.6f, 0, [&](ContactLog&, GameObject& other, bool begin) {
    if (begin && other.name() == "B") c->SetActive(false);
  });
  Square("B", 0.3f);
  c = &Square("C", 0);
  Step();
  EXPECT_EQ(Take(), Events({"A+B", "B+A"}));
  Step();
  EXPECT_EQ(Take(), Events{});

  c->SetActive(true);
  EXPECT_EQ(Take(), Events{});
  Step();
  EXPECT_EQ(Take(), Events({"A+C", "C+A", "B+C", "C+B"}));
}

// The begin to A switches B off: B's end follows once A's handler returns, and B never hears a begin for a contact
// that has already ended.
TEST_F(PhysicsFixture, AnEndCausedInsideAHandlerArrivesRightAfterItReturns) {
  struct Variant {
    const char* name;
    void (*switchOff)(GameObject& b);
    Events heard;
  };
  const Variant variants[] = {
      {"object", [](GameObject& b) { b.SetActive(false); }, {"A+B", "A done", "A-B"}},
      {"collider", [](GameObject& b) { b.GetComponent<BoxCollider2D>()->SetEnabled(false); },
       {"A+B", "A done", "A-B", "B-A"}},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    GameObject* b = nullptr;
    GameObject& a = Square("A", 0, 0, [&](ContactLog&, GameObject&, bool begin) {
      if (!begin) return;
      v.switchOff(*b);
      events.push_back("A done");
    });
    b = &Square("B", 0.5f);
    Step();
    EXPECT_EQ(Take(), v.heard);
    world.Destroy(a);
    world.Destroy(*b);
    Step();
    Take();
  }
}

TEST_F(PhysicsFixture, AHandlerThatDestroysOthersMidStepStopsTheirContacts) {
  GameObject* b = nullptr;
  GameObject* c = nullptr;
  Square("A", 0, 0, [&](ContactLog&, GameObject& other, bool begin) {
    if (!begin || &other != b) return;
    world.Destroy(*b);
    world.Destroy(*c);
  });
  b = &Square("B", 0.3f);
  c = &Square("C", 0.6f);
  Handle<GameObject> bHandle(*b), cHandle(*c);
  Step();
  // B and C are marked before they could hear anything; B's end reaches A when B is freed at the end of the frame.
  EXPECT_EQ(Take(), Events({"A+B", "A-B"}));
  EXPECT_FALSE(bHandle);
  EXPECT_FALSE(cHandle);
  Step();
  EXPECT_EQ(Take(), Events{});
}

TEST_F(PhysicsFixture, AThrowingHandlerEndsOnlyItsOwnCall) {
  Square("A", 0, 0, [](ContactLog&, GameObject&, bool begin) {
    if (begin) throw std::runtime_error("boom");
  });
  Square("B", 0.5f);
  Step();
  EXPECT_EQ(Take(), Events({"A+B", "B+A"}));
  EXPECT_TRUE(captured.Contains("boom"));
  EXPECT_TRUE(captured.Contains("2D contact-begin step of test::ContactLog on 'A'"));
}

TEST(PhysicsSystemLate, PicksUpCollidersThatWereLiveBeforeIt) {
  log::SetConsoleEnabled(false);
  Events events;
  World world;
  for (const char* name : {"A", "B"}) {
    GameObject& o = world.CreateObject(name);
    o.AddComponent<BoxCollider2D>();
    o.AddComponent<ContactLog>(events);
  }
  world.AddSystem<PhysicsSystem>();
  world.Step(kFrame);
  EXPECT_EQ(events, Events({"A+B", "B+A"}));
  log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A crowd that no one listens to (enemies pressed together) is never followed; a listener among it hears each of
// them, and a contact that began keeps being followed when its listener stops listening.
TEST_F(PhysicsFixture, OnlyPairsWithAListenerAreFollowedAndABegunOneIsFollowedToItsEnd) {
  std::vector<Collider3D*> crowd;
  for (int i = 0; i < 40; ++i) {
    GameObject& o = world.CreateObject("E" + std::to_string(i));
    o.transform().SetPosition({0.1f * float(i % 5), 0, 0.1f * float(i)});
    crowd.push_back(&o.AddComponent<SphereCollider>(1.f));
  }
  GameObject& bullet = world.CreateObject("Bullet");
  bullet.transform().SetPosition({0, 0, 30});
  auto& bulletCollider = bullet.AddComponent<SphereCollider>(0.5f);
  auto& ear = bullet.AddComponent<ContactLog>(events);
  Step();
  EXPECT_FALSE(physics.Touching(*crowd[0], *crowd[1])) << "no one hears it";
  EXPECT_TRUE(Take().empty());

  bullet.transform().SetPosition({0, 0, 0.5f});
  Step();
  Events expected;
  for (Collider3D* c : crowd)
    if (PhysicsSystem::Overlaps(bulletCollider, *c)) expected.push_back("Bullet+" + c->gameObject().name());
  ASSERT_GT(expected.size(), 3u);
  ASSERT_LT(expected.size(), crowd.size());
  EXPECT_EQ(Take(), expected);
  EXPECT_TRUE(physics.Touching(bulletCollider, *crowd[0]));

  // Not listening any more, still in contact: nothing new begins and the contact is still followed.
  ear.SetEnabled(false);
  Step();
  EXPECT_TRUE(physics.Touching(bulletCollider, *crowd[0]));
  ear.SetEnabled(true);
  Step();
  EXPECT_TRUE(Take().empty()) << "the contact went on, so it does not begin again";
  bullet.transform().SetPosition({0, 0, 30});
  Step();
  EXPECT_EQ(Take().size(), expected.size()) << "and it ends once";
  EXPECT_FALSE(physics.Touching(bulletCollider, *crowd[0]));
}

}  // namespace
}  // namespace engine::test
