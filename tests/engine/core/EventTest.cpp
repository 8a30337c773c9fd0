/*
 * Checks the order in which an event calls its listeners, what becomes of a listener whose
 * component is destroyed, and when a removal takes effect. Listener components and plain lambdas
 * append to one log held by the fixture, so the order of its entries is the order of the calls.
 */
#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class Listener : public Component {
 public:
  void Hear(int value) { heard->push_back(name + std::to_string(value)); }
  std::vector<std::string>* heard = nullptr;
  std::string name;
};

class EventTest : public WorldFixture {
 protected:
  // Points the new component at the fixture's log before handing it out, because Hear writes
  // through that pointer.
  Listener& NewListener(const std::string& name) {
    Listener& l = world.CreateObject(name).AddComponent<Listener>();
    l.heard = &heard;
    l.name = name;
    return l;
  }
  std::vector<std::string> heard;
};

TEST_F(EventTest, BoundListenersRunBeforeCodeListenersEachInTheirOrder) {
  Event<int> onClick;
  onClick.AddListener([&](int v) { heard.push_back("code1:" + std::to_string(v)); });
  // Bound and code listeners are added alternately, so calls made in plain order of registration
  // would give code1, bound1, code2, bound2 and fail the check.
  onClick.Bind(Handle<Listener>(NewListener("bound1:")), &Listener::Hear);
  onClick.AddListener([&](int v) { heard.push_back("code2:" + std::to_string(v)); });
  onClick.Bind(Handle<Listener>(NewListener("bound2:")), &Listener::Hear);
  EXPECT_EQ(onClick.listenerCount(), 4u);

  onClick.Invoke(3);
  EXPECT_THAT(heard, ElementsAre("bound1:3", "bound2:3", "code1:3", "code2:3"));
}

TEST_F(EventTest, ABoundListenerWhoseTargetIsDestroyedIsSkipped) {
  Event<int> onClick;
  Listener& gone = NewListener("gone:");
  onClick.Bind(Handle<Listener>(gone), &Listener::Hear);
  onClick.Bind(Handle<Listener>(NewListener("stays:")), &Listener::Hear);
  world.Destroy(gone.gameObject());
  // Destroy is deferred to the end of a frame, so this step is what empties the bound handle.
  Step();
  onClick.Invoke(1);
  EXPECT_THAT(heard, ElementsAre("stays:1"));
}

TEST_F(EventTest, ListenersMayRemoveListenersWhileTheEventRuns) {
  Event<> onDone;
  ListenerId second = 0;
  ListenerId self = 0;
  // Both ids are captured by reference, because they are assigned after this lambda is made and
  // read when Invoke runs it.
  self = onDone.AddListener([&] {
    heard.push_back("first");
    onDone.RemoveListener(self);
    onDone.RemoveListener(second);
  });
  second = onDone.AddListener([&] { heard.push_back("second"); });
  onDone.AddListener([&] { onDone.RemoveAllListeners(); });
  // The listeners an invocation calls are fixed when it begins; removals count from the next one.
  onDone.Invoke();
  EXPECT_THAT(heard, ElementsAre("first", "second"));
  EXPECT_EQ(onDone.listenerCount(), 0u);
  onDone.Invoke();
  EXPECT_THAT(heard, ElementsAre("first", "second"));
}

}  // namespace
}  // namespace engine::test
