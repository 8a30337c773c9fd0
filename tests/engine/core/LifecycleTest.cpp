/*
 * Pins down which lifecycle steps a component receives, in what order and at what moment, as
 * objects are created, copied, hidden, moved, destroyed or carried across scene loads. Recorder
 * components write their steps to one shared log. A test acts on the world, advances it with Step
 * and compares the log through Take, which also empties it, so each comparison covers what
 * happened since the last one. A bare Take drops the setup steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "WorldFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Lifecycle = WorldFixture;

TEST_F(Lifecycle, ActiveCopyIsCreatedInsideInstantiateAndStartsJustBeforeItsFirstFrame) {
  GameObject& enemy = TemplateWith("E");
  Step();
  EXPECT_THAT(Take(), IsEmpty()) << "a template is never live";

  GameObject& copy = world.Instantiate(enemy);
  EXPECT_THAT(Take(), ElementsAre("E:create", "E:enabled"));

  // A spawner sets fields between Instantiate and the first frame; the first-frame step must see them.
  copy.GetComponent<Recorder>()->value = 7;
  int seen = 0;
  copy.GetComponent<Recorder>()->hook = [&](Recorder& r, std::string_view step) {
    if (step == "first") seen = r.value;
  };
  Step(3);
  // The first-frame step comes once, directly before the first of the three frame steps.
  EXPECT_THAT(Take(), ElementsAre("E:first", "E:frame", "E:frame", "E:frame"));
  EXPECT_EQ(seen, 7);
}

TEST_F(Lifecycle, InactiveCopyIsCreatedAtItsFirstActivation) {
  GameObject& enemy = TemplateWith("E");
  TemplateWith("Child", &enemy);
  // Only the root is switched off. The child stays active in itself and is held back through its
  // parent.
  enemy.SetActive(false);

  GameObject& copy = world.Instantiate(enemy);
  Step();
  EXPECT_THAT(Take(), IsEmpty());

  copy.SetActive(true);
  // Steps go object by object, parent before child: E is both created and enabled before Child is
  // created.
  EXPECT_THAT(Take(), ElementsAre("E:create", "E:enabled", "Child:create", "Child:enabled"));
  Step();
  // The first-frame steps of both objects run before any per-frame step, so E:frame comes after
  // Child:first.
  EXPECT_THAT(Take(), ElementsAre("E:first", "Child:first", "E:frame", "Child:frame"));
}

TEST_F(Lifecycle, InactiveChildOfAnActiveCopyWaitsForItsOwnActivation) {
  GameObject& enemy = TemplateWith("E");
  TemplateWith("Bar", &enemy).SetActive(false);

  GameObject& copy = world.Instantiate(enemy);
  EXPECT_THAT(Take(), ElementsAre("E:create", "E:enabled"));
  copy.child(0).SetActive(true);
  // E was live already, so activating the child adds no steps for it.
  EXPECT_THAT(Take(), ElementsAre("Bar:create", "Bar:enabled"));
}

TEST_F(Lifecycle, SceneLoadRunsEveryCreationStepInSceneOrderBeforeAnyFirstFrame) {
  int seenByCreate = -1;
  world.RegisterScene("Battle", [&](World& w) {
    for (const char* name : {"Save", "Gold", "Turret"}) {
      GameObject& o = w.CreateObject(name);
      Recorder& r = o.AddComponent<Recorder>(events, name);
      r.value = 5;  // wired after the component was added: its creation step must still see it
      if (std::string_view(name) == "Turret") {
        r.hook = [&](Recorder& self, std::string_view step) {
          if (step == "create") seenByCreate = self.value;
        };
        GameObject& gun = w.CreateObject("Gun", &o);
        gun.AddComponent<Recorder>(events, "Gun");
      }
    }
    // This runs inside the builder, after components were added to active objects, so it shows
    // that their creation steps are held back until the builder returns.
    EXPECT_THAT(events, IsEmpty()) << "nothing runs while the scene is built";
  });

  world.LoadSceneNow("Battle");
  // No Step has run yet: LoadSceneNow, called outside a frame, finishes creation before it
  // returns. Gun follows Turret because it was created after it, as its child.
  EXPECT_THAT(Take(), ElementsAre("Save:create", "Save:enabled", "Gold:create", "Gold:enabled", "Turret:create",
                                  "Turret:enabled", "Gun:create", "Gun:enabled"));
  EXPECT_EQ(seenByCreate, 5);

  Step();
  EXPECT_THAT(Take(), ElementsAre("Save:first", "Gold:first", "Turret:first", "Gun:first", "Save:frame",
                                  "Gold:frame", "Turret:frame", "Gun:frame"));
}

TEST_F(Lifecycle, ObjectsCreatedDuringTheFrameWalkWaitForTheNextFrame) {
  GameObject& bullet = TemplateWith("B");
  GameObject& spawner = ObjectWith("S");
  spawner.GetComponent<Recorder>()->hook = [&](Recorder&, std::string_view step) {
    // The first Step is frame 1, so this branch runs once, in the second Step, while the frame
    // walk is under way.
    if (step == "frame" && world.time.frame == 2) {
      world.Instantiate(bullet);
      world.CreateObject("Plain").AddComponent<Recorder>(events, "P");
    }
  };
  Step();
  Take();

  Step();
  // Both new objects are created and enabled on the spot, but their first-frame and frame steps
  // wait. The walk therefore does not grow with the objects it spawns.
  EXPECT_THAT(Take(), ElementsAre("S:frame", "B:create", "B:enabled", "P:create", "P:enabled"));
  Step();
  // The waiting first-frame steps run ahead of the whole walk, so they come before S:frame even
  // though S is older.
  EXPECT_THAT(Take(), ElementsAre("B:first", "P:first", "S:frame", "B:frame", "P:frame"));
}

TEST_F(Lifecycle, SetActiveRunsEnableStepsAtOnceAndShowingAgainReplaysWhenEnabled) {
  GameObject& panel = ObjectWith("Panel");
  ObjectWith("Label", &panel);
  Step();
  Take();

  panel.SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("Panel:disabled", "Label:disabled"));
  // Hiding the panel leaves the label's own flag set and changes just its effective state, which
  // is why showing the panel again brings the label back.
  EXPECT_FALSE(panel.child(0).activeInHierarchy());
  EXPECT_TRUE(panel.child(0).activeSelf());
  Step();
  EXPECT_THAT(Take(), IsEmpty());

  panel.SetActive(false);  // no change, no steps
  panel.SetActive(true);
  // The repeated SetActive(false) left no trace, so the log holds one enabled step for each
  // object.
  EXPECT_THAT(Take(), ElementsAre("Panel:enabled", "Label:enabled"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("Panel:frame", "Label:frame")) << "creation and first frame happen once";
}

TEST_F(Lifecycle, MovingUnderAnInactiveParentDisablesAndMovingBackEnables) {
  GameObject& hidden = ObjectWith("Hidden");
  GameObject& shown = ObjectWith("Shown");
  GameObject& item = ObjectWith("Item", &shown);
  hidden.SetActive(false);
  Take();

  item.SetParent(&hidden);
  // What counts is the effective state: the item's own flag did not change, but its new parent is
  // inactive.
  EXPECT_THAT(Take(), ElementsAre("Item:disabled"));
  item.SetParent(&shown);
  EXPECT_THAT(Take(), ElementsAre("Item:enabled"));
  item.SetParent(nullptr);
  // Moving from an active parent to the root leaves the item active, so neither step runs.
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Lifecycle, HiddenBeforeItsFirstFrameStartsWhenShown) {
  GameObject& box = ObjectWith("Box");
  box.SetActive(false);
  Step();
  box.SetActive(true);
  Step();
  // Creation is not repeated when the box is shown again, and the frame spent hidden adds nothing.
  // The first-frame step waits for the first frame in which the box is active.
  EXPECT_THAT(Take(), ElementsAre("Box:create", "Box:enabled", "Box:disabled", "Box:enabled", "Box:first",
                                  "Box:frame"));
}

TEST_F(Lifecycle, DisabledComponentGetsNoFramesUntilEnabledAgain) {
  GameObject& box = ObjectWith("Box");
  Recorder& r = *box.GetComponent<Recorder>();
  r.SetEnabled(false);
  EXPECT_FALSE(r.isActiveAndEnabled());
  Step(2);
  // The component was created before it was disabled, but two frames pass without even its
  // first-frame step.
  EXPECT_THAT(Take(), ElementsAre("Box:create", "Box:enabled", "Box:disabled"));

  r.SetEnabled(true);
  EXPECT_TRUE(r.isActiveAndEnabled());
  Step();
  // The first-frame step that was held back runs now, after the enabled step.
  EXPECT_THAT(Take(), ElementsAre("Box:enabled", "Box:first", "Box:frame"));

  // On an inactive object enabling changes nothing until the object is shown.
  box.SetActive(false);
  r.SetEnabled(false);
  r.SetEnabled(true);
  // The single entry comes from SetActive(false). Toggling the component on a hidden object does
  // not change its effective state.
  EXPECT_THAT(Take(), ElementsAre("Box:disabled"));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject& enemy = ObjectWith("E");
  ObjectWith("Bar", &enemy);
  Handle<GameObject> enemyHandle(enemy);
  Handle<Recorder> bar(enemy.child(0).GetComponent<Recorder>());
  // The watcher was created after the enemy, so its frame step runs later in the walk and reports
  // whether the enemy outlives the walk of the frame that destroys it.
  ObjectWith("Watcher").GetComponent<Recorder>()->hook = [&](Recorder&, std::string_view step) {
    if (step == "frame") events.push_back(enemyHandle ? "enemy alive" : "enemy gone");
  };
  Step();
  Take();

  world.Destroy(enemy);
  EXPECT_TRUE(enemyHandle);
  EXPECT_TRUE(enemy.isDestroying());
  Step();
  // The doomed objects still get their frame steps. After the walk the whole tree is disabled
  // first, then destroyed, parent before child in both passes, so no part is destroyed while
  // another is still enabled.
  EXPECT_THAT(Take(), ElementsAre("E:frame", "Bar:frame", "Watcher:frame", "enemy alive", "E:disabled",
                                  "Bar:disabled", "E:destroyed", "Bar:destroyed"));
  EXPECT_FALSE(enemyHandle);
  EXPECT_FALSE(bar);
  Step();
  EXPECT_THAT(Take(), ElementsAre("Watcher:frame", "enemy gone"));
}

TEST_F(Lifecycle, DestroyedObjectsLeaveThePerFrameWalkAndTheRestKeepTheirOrder) {
  GameObject& a = ObjectWith("A");
  GameObject& b = ObjectWith("B");
  ObjectWith("C");
  GameObject& d = ObjectWith("D");
  a.GetComponent<Recorder>()->hook = [&](Recorder&, std::string_view step) {
    if (step != "frame") return;
    // A comes first in the walk, so B and D are marked for destruction while they still lie ahead
    // in it.
    if (world.time.frame == 1) {
      world.Destroy(b);
      world.Destroy(d);
    }
    // Creates an object in the frame after the removals, to show that a newcomer goes to the end
    // of the order and not into the gap B left.
    if (world.time.frame == 2) ObjectWith("E");
  };
  Step();
  Take();
  Step(2);
  // The first four entries are frame 2 and the rest are frame 3, where E has its first-frame step
  // and then walks after C.
  EXPECT_THAT(Take(), ElementsAre("A:frame", "E:create", "E:enabled", "C:frame", "E:first", "A:frame", "C:frame",
                                  "E:frame"));
}

TEST_F(Lifecycle, DestroyWithDelayWaitsThatManyGameSeconds) {
  Handle<GameObject> pickup(ObjectWith("P"));
  world.Destroy(*pickup, 1.0f);
  // A frame is a sixtieth of a second at normal speed, so 59 frames fall short of the 1.0 second
  // delay and the 60th reaches it.
  Step(59);
  EXPECT_TRUE(pickup);
  Step();
  EXPECT_FALSE(pickup);
}

TEST_F(Lifecycle, DestroyedComponentLeavesItsObject) {
  GameObject& box = ObjectWith("Box");
  Handle<Recorder> r(box.GetComponent<Recorder>());
  Step();
  Take();
  world.Destroy(*r);
  // Destroying a component is deferred in the same way as destroying an object, so the handle
  // still holds here.
  EXPECT_TRUE(r);
  Step();
  // The component gets its last frame step before it is disabled and destroyed. The box itself
  // stays, as the next lookup on it shows.
  EXPECT_THAT(Take(), ElementsAre("Box:frame", "Box:disabled", "Box:destroyed"));
  EXPECT_FALSE(r);
  EXPECT_EQ(box.GetComponent<Recorder>(), nullptr);
  Step();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Lifecycle, KeptObjectsSurviveASceneLoadAndTheRestIsDestroyed) {
  Handle<GameObject> kept, left;
  world.RegisterScene("Title", [&](World&) {
    kept = ObjectWith("Music");
    left = ObjectWith("Logo");
  });
  world.RegisterScene("Battle", [&](World& w) {
    ObjectWith("Turret");
    // A scene may add to an object it keeps; the new part is created with the rest of the scene.
    kept->AddComponent<Recorder>(events, "Playlist");
    // The kept object can already be found by path while the new scene is being built.
    EXPECT_NE(w.FindByPath("Music"), nullptr);
  });
  world.LoadSceneNow("Title");
  // Keeping is asked for per object and has to happen before the load that would otherwise destroy
  // it.
  world.KeepAcrossLoad(*kept);
  Step();
  Take();

  world.LoadScene("Battle");
  EXPECT_EQ(world.sceneName(), "Title") << "LoadScene waits for the end of the frame";
  Step();
  // The old scene is taken down completely before the new parts are created. Music logs no
  // disabled, enabled or create step, because a kept object stays live throughout.
  EXPECT_THAT(Take(), ElementsAre("Music:frame", "Logo:frame", "Logo:disabled", "Logo:destroyed",
                                  "Playlist:create", "Playlist:enabled", "Turret:create", "Turret:enabled"));
  EXPECT_EQ(world.sceneName(), "Battle");
  EXPECT_TRUE(kept);
  EXPECT_FALSE(left);
  Step();
  // Playlist and Turret have their first-frame steps, while Music, which had its own under Title,
  // goes straight to its frame step.
  EXPECT_THAT(Take(), ElementsAre("Playlist:first", "Turret:first", "Music:frame", "Playlist:frame", "Turret:frame"));
}

TEST_F(Lifecycle, SceneAskedForNowDuringAFrameLoadsAtTheEndOfIt) {
  world.RegisterScene("Title", [&](World&) {
    ObjectWith("Logo").GetComponent<Recorder>()->hook = [&](Recorder&, std::string_view step) {
      // Called from inside the walk, the load has to wait, because it destroys the objects being
      // walked. Music:frame still follows Logo:frame below.
      if (step == "frame") world.LoadSceneNow("Battle");
    };
    ObjectWith("Music");
  });
  world.RegisterScene("Battle", [&](World&) { ObjectWith("Turret"); });
  world.LoadSceneNow("Title");
  Take();
  Step();
  // Here objects are taken down one at a time: Logo is disabled and destroyed before Music is
  // disabled. Turret's first-frame step is left for the next frame.
  EXPECT_THAT(Take(), ElementsAre("Logo:first", "Music:first", "Logo:frame", "Music:frame", "Logo:disabled",
                                  "Logo:destroyed", "Music:disabled", "Music:destroyed", "Turret:create",
                                  "Turret:enabled"));
  EXPECT_EQ(world.sceneName(), "Battle");
}

TEST_F(Lifecycle, UnknownSceneIsALoadError) {
  EXPECT_THROW(world.LoadSceneNow("Nowhere"), LoadError);
  // The deferred call does not throw. It reports the unknown name right away, with no Step in
  // between.
  world.LoadScene("Nowhere");
  EXPECT_TRUE(captured.Contains("Nowhere"));
}

}  // namespace
}  // namespace engine::test
