// Dragging a placed enemy in the editor: on the upright plane it keeps its depth, with Ctrl on the ground plane it
// keeps its height, the grab point stays under the pointer, and a drag never takes it past the far plane.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StageEditorFixture.h"
#include "game/game_flow/StageData.h"

namespace test {
namespace {

using ::testing::ElementsAre;

class MonsterDragScene : public StageEditorFixture {
 protected:
  MonsterDragScene() {
    PlaceAt(kStart);
    copy = Editor().placed().at(0).object;
  }
  glm::vec3 Position() { return copy->transform().position(); }
  // Where the camera's ray through a screen point meets the plane y = height.
  glm::vec3 OnGround(glm::vec2 screen, float height) {
    const engine::Ray ray = Camera().ScreenPointToRay(screen);
    return ray.At((height - ray.origin.y) / ray.direction.y);
  }
  std::vector<std::string> Traces() {
    std::vector<std::string> traces;
    for (const auto& line : driver.log().Lines())
      if (line.text == "Pointer Down" || line.text == "Begin Drag" || line.text == "End Drag")
        traces.push_back(line.text);
    return traces;
  }

  static constexpr glm::vec3 kStart{0, -1, 0};
  engine::Handle<engine::GameObject> copy;
};

TEST_F(MonsterDragScene, AnUprightDragMovesTheGrabPointWithThePointerAndKeepsTheDepth) {
  // Grabbed off its centre; the drag begins on the first move (past the 10 px threshold).
  const glm::vec2 from = ScreenOf(kStart + glm::vec3(0.4f, 0.3f, 0));
  const glm::vec2 to = ScreenOf({2.4f, 2.3f, 0});
  driver.Press(from);
  const glm::vec2 begin = from + (to - from) / 10.f;
  for (int i = 1; i <= 10; ++i) {
    driver.MoveTo(from + (to - from) * (float(i) / 10));
    ASSERT_NEAR(Position().z, 0, 1e-5f) << "move " << i;
  }
  driver.Release(to);
  // The offset taken at the drag's begin is kept to the end: no snap of the centre to the pointer.
  const glm::vec3 grabbed = Camera().ScreenToWorld(begin, 10);
  const glm::vec3 released = Camera().ScreenToWorld(to, 10);
  const glm::vec3 expected = kStart + (released - grabbed);
  EXPECT_NEAR(Position().x, expected.x, 1e-3f);
  EXPECT_NEAR(Position().y, expected.y, 1e-3f);
  EXPECT_GT(Position().x, 1.5f);
  EXPECT_THAT(Traces(), ElementsAre("Pointer Down", "Begin Drag", "End Drag"));
}

TEST_F(MonsterDragScene, ACtrlDragMovesOnTheGroundAndKeepsTheHeightWhateverCtrlDoesLater) {
  driver.KeyDown(engine::Key::Control);
  const glm::vec2 from = ScreenOf(kStart);
  const glm::vec2 to = from + glm::vec2(40, -60);  // up the screen: deeper
  driver.Press(from);
  driver.MoveTo(from + glm::vec2(4, -12));
  driver.KeyUp(engine::Key::Control);  // the plane was fixed when the drag began
  driver.MoveTo(to);
  EXPECT_NEAR(Position().y, kStart.y, 1e-5f);
  const glm::vec3 expected = kStart + (OnGround(to, kStart.y) - OnGround(from + glm::vec2(4, -12), kStart.y));
  EXPECT_NEAR(Position().x, expected.x, 1e-3f);
  EXPECT_NEAR(Position().z, expected.z, 1e-3f);
  EXPECT_GT(Position().z, 1);
  driver.Release(to);

  // Without Ctrl the next drag is upright again: the depth reached stays.
  const float depth = Position().z;
  driver.Drag(ScreenOf(Position()), ScreenOf(Position()) + glm::vec2(-50, 50));
  EXPECT_NEAR(Position().z, depth, 1e-5f);
}

TEST_F(MonsterDragScene, AGroundDragNeverTakesTheCopyPastTheFarPlane) {
  driver.KeyDown(engine::Key::Control);
  const glm::vec2 from = ScreenOf(kStart);
  driver.Press(from);
  // Up toward the horizon, where the ground is met ever farther away, and past it, where it is not met at all.
  const float horizon = Camera().WorldToScreen({0, Camera().transform().position().y, 1000}).y;
  float deepest = 0;
  for (float y = from.y - 12; y > horizon - 40; y -= 6) {
    driver.MoveTo(glm::vec2(from.x, y));
    const float depth = Camera().WorldToScreen(Position()).z;
    ASSERT_LE(depth, Camera().farPlane + 1e-3f) << "at screen y " << y;
    ASSERT_NEAR(Position().y, kStart.y, 1e-5f);
    deepest = std::max(deepest, depth);
  }
  driver.Release();
  EXPECT_GT(deepest, Camera().farPlane * 0.8f) << "it does go deep, up to the far plane";
  // Still under the pointer's reach: it can be grabbed where it stands.
  driver.ClearLog();
  driver.KeyUp(engine::Key::Control);
  driver.Tap(ScreenOf(Position()));
  EXPECT_THAT(Traces(), ElementsAre("Pointer Down"));
}

TEST_F(MonsterDragScene, APressWithoutMovingOnlyLogsPointerDown) {
  driver.Tap(ScreenOf(kStart));
  EXPECT_THAT(Traces(), ElementsAre("Pointer Down"));
  EXPECT_FLOAT_EQ(Position().x, kStart.x);
}

TEST_F(MonsterDragScene, ACopyDraggedInDepthIsSavedByItsXAndYAndComesBackAtDepthZero) {
  driver.KeyDown(engine::Key::Control);
  driver.Drag(ScreenOf(kStart), ScreenOf(kStart) + glm::vec2(30, -50));
  driver.KeyUp(engine::Key::Control);
  const glm::vec3 moved = Position();
  ASSERT_GT(moved.z, 1);
  TypeName("deep");
  Save();
  Load();
  driver.Frames(1);
  ASSERT_EQ(Placed().size(), 1u);
  EXPECT_NEAR(Placed()[0].position.x, moved.x, 1e-4f);
  EXPECT_NEAR(Placed()[0].position.y, moved.y, 1e-4f);
  EXPECT_FLOAT_EQ(Placed()[0].position.z, 0);
}

}  // namespace
}  // namespace test
