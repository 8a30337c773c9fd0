/*
 * Checks that a handle reads as empty once its object is destroyed, even after a new object takes
 * over the same slot, and that casting a handle to a type its object does not have gives an empty
 * one.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace engine::test {
namespace {

using Handles = WorldFixture;

TEST_F(Handles, AFreedSlotReusedByANewObjectDoesNotReviveOldHandles) {
  GameObject& first = ObjectWith("First");
  Handle<GameObject> old(first);
  Handle<Recorder> oldRecorder(first.GetComponent<Recorder>());
  const ObjectId oldId = first.id();
  world.Destroy(first);
  Step();
  ASSERT_FALSE(old);
  EXPECT_EQ(old.get(), nullptr);

  GameObject& second = world.CreateObject("Second");
  // If the index were not reused, the checks below would pass without testing anything, so the
  // test stops here.
  ASSERT_EQ(second.id().index, oldId.index) << "the test needs the slot to be reused";
  EXPECT_FALSE(old);
  EXPECT_FALSE(oldRecorder);
  EXPECT_FALSE(old == Handle<GameObject>(second));
  EXPECT_EQ(Handle<GameObject>(second).get(), &second);
}

TEST_F(Handles, CastReadsAsEmptyForAnotherType) {
  GameObject& box = ObjectWith("Box");
  Handle<Component> any(box.GetComponent<Recorder>());
  EXPECT_EQ(HandleCast<Recorder>(any).get(), box.GetComponent<Recorder>());
  Handle<Object> object(&box);
  EXPECT_FALSE(HandleCast<Component>(object));
  EXPECT_FALSE(Handle<GameObject>(nullptr));
}

}  // namespace
}  // namespace engine::test
