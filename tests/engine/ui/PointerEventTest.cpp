#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/PressEvents.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Logs every pointer event it receives as "<tag>:<event>".
class PointerRecorder final : public Component,
                              public PressHandler,
                              public ReleaseHandler,
                              public DragBeginHandler,
                              public DragMoveHandler,
                              public DragEndHandler,
                              public ClickHandler {
 public:
  PointerRecorder(std::vector<std::string>& log, std::string tag) : log_(&log), tag_(std::move(tag)) {}
  void OnPress(PointerEventData& d) override { Note("press", d); }
  void OnRelease(PointerEventData& d) override { Note("release", d); }
  void OnDragBegin(PointerEventData& d) override { Note("begin", d); }
  void OnDragMove(PointerEventData& d) override { Note("move", d); }
  void OnDragEnd(PointerEventData& d) override { Note("end", d); }
  void OnClick(PointerEventData& d) override { Note("click", d); }
  std::vector<PointerEventData> received;

 private:
  void Note(const char* what, PointerEventData& d) {
    log_->push_back(tag_ + ":" + what);
    received.push_back(d);
  }
  std::vector<std::string>* log_;
  std::string tag_;
};

class PointerEvents : public UiFixture {
 public:
  PointerEvents() {
    a = &Box("A", {-200, 0}, {200, 200}).gameObject();
    a->AddComponent<PointerRecorder>(log, "A");
    Box("AChild", {0, 0}, {100, 100}, a);
    b = &Box("B", {200, 0}, {200, 200}).gameObject();
    b->AddComponent<PointerRecorder>(log, "B");
  }
  PointerRecorder& RecorderOf(GameObject& o) { return *o.GetComponent<PointerRecorder>(); }
  PointerEventSystem& pointer() { return *world.GetSystem<PointerEventSystem>(); }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  // Over A's child (the hit bubbles to A), A's bare edge, B, and nothing.
  const glm::vec2 overA = ScreenOf({-200, 0});
  const glm::vec2 aEdge = ScreenOf({-280, 0});
  const glm::vec2 overB = ScreenOf({200, 0});
  const glm::vec2 empty = ScreenOf({0, 500});

  std::vector<std::string> log;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
};

struct DeliveryCase {
  const char* name;
  std::function<void(PointerEvents&)> script;
  std::vector<std::string> expected;
};
void PrintTo(const DeliveryCase& c, std::ostream* os) { *os << c.name; }

class DeliveryTable : public PointerEvents, public testing::WithParamInterface<DeliveryCase> {};

// A gesture that begins a drag on A, then lets `interrupt` act, then goes on moving and releases.
std::function<void(PointerEvents&)> DragOnAThen(std::function<void(PointerEvents&)> interrupt) {
  return [interrupt](PointerEvents& t) {
    t.Press(t.overA);
    t.MoveTo(t.overA + glm::vec2(20, 0));
    t.Step();
    interrupt(t);
    t.Step();
    t.MoveTo(t.overA + glm::vec2(40, 0));
    t.Release(t.overA + glm::vec2(40, 0));
    t.Step();
  };
}

const DeliveryCase kCases[] = {
    {"ClickOnAChildBubblesToTheParent",
     [](PointerEvents& t) { t.Click(t.overA); },
     {"A:press", "A:release", "A:click"}},
    {"ClickOnTheBareParent", [](PointerEvents& t) { t.Click(t.aEdge); }, {"A:press", "A:release", "A:click"}},
    {"NinePixelsIsNoDrag",
     [](PointerEvents& t) {
       t.Press(t.overA);
       t.MoveTo(t.overA + glm::vec2(9, 0));
       t.Release(t.overA + glm::vec2(9, 0));
       t.Step();
     },
     {"A:press", "A:release", "A:click"}},
    {"TenPixelsBeginsADragAndAReleaseReachesReleaseAndDragEnd",
     [](PointerEvents& t) {
       t.Press(t.overA);
       t.MoveTo(t.overA + glm::vec2(6, 0));
       t.Step();
       t.MoveTo(t.overA + glm::vec2(6, 8));
       t.Step();
       t.Release(t.overA + glm::vec2(6, 8));
       t.Step();
     },
     {"A:press", "A:begin", "A:move", "A:release", "A:end"}},
    {"ReleaseOverAnotherElementGoesToThePressedOneWithoutAClick",
     [](PointerEvents& t) {
       t.Press(t.overA);
       t.Release(t.overB);
       t.Step();
     },
     {"A:press", "A:release"}},
    {"DragMovesAndEndStayWithTheObjectTheDragBeganOn",
     [](PointerEvents& t) {
       t.Press(t.overA);
       t.MoveTo(t.overB);
       t.Step();
       t.Release(t.overB);
       t.Step();
     },
     {"A:press", "A:begin", "A:move", "A:release", "A:end"}},
    {"APressOnNothingCapturesNothing",
     [](PointerEvents& t) {
       t.Press(t.empty);
       t.MoveTo(t.overA);
       t.Release(t.overA);
       t.Step();
     },
     {}},
    {"ACoverOnTopTakesTheHit",
     [](PointerEvents& t) {
       t.Box("Cover", {-200, 0}, {200, 200}).gameObject().AddComponent<PointerRecorder>(t.log, "Cover");
       t.Click(t.overA);
     },
     {"Cover:press", "Cover:release", "Cover:click"}},
    {"HitsFallThroughAGroupThatDoesNotBlock",
     [](PointerEvents& t) {
       GameObject& cover = t.Box("Cover", {-200, 0}, {200, 200}).gameObject();
       cover.AddComponent<PointerRecorder>(t.log, "Cover");
       cover.AddComponent<CanvasGroup>().blocksRaycasts = false;
       t.Click(t.overA);
     },
     {"A:press", "A:release", "A:click"}},
    {"HitsFallThroughAGraphicThatReceivesNone",
     [](PointerEvents& t) {
       Image& cover = t.Box("Cover", {-200, 0}, {200, 200});
       cover.gameObject().AddComponent<PointerRecorder>(t.log, "Cover");
       cover.raycastTarget = false;
       t.Click(t.overA);
     },
     {"A:press", "A:release", "A:click"}},
    {"CaptureIsDroppedWhenItsObjectIsDestroyed",
     DragOnAThen([](PointerEvents& t) { t.world.Destroy(*t.a); }),
     {"A:press", "A:begin", "A:move"}},
    {"CaptureIsDroppedWhenItsObjectIsDeactivated",
     DragOnAThen([](PointerEvents& t) {
       t.a->SetActive(false);
       t.a->SetActive(true);
     }),
     {"A:press", "A:begin", "A:move"}},
    {"CaptureIsDroppedWhenItsHandlerIsDisabled",
     DragOnAThen([](PointerEvents& t) {
       t.RecorderOf(*t.a).SetEnabled(false);
       t.RecorderOf(*t.a).SetEnabled(true);
     }),
     {"A:press", "A:begin", "A:move"}},
    {"CancelDragLeavesTheRestOfThePressToNobody",
     DragOnAThen([](PointerEvents& t) { t.pointer().CancelDrag(); }),
     {"A:press", "A:begin", "A:move"}},
    {"ForceReleaseDeliversReleaseAndDragEndAtOnce",
     DragOnAThen([](PointerEvents& t) { t.pointer().ForceRelease(); }),
     {"A:press", "A:begin", "A:move", "A:release", "A:end"}},
};

TEST_P(DeliveryTable, DeliversWhatTheRulesSay) {
  GetParam().script(*this);
  EXPECT_THAT(Take(), ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(PointerEvents, DeliveryTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DeliveryCase>& info) { return std::string(info.param.name); });

TEST_F(PointerEvents, EventDataCarriesPositionsDeltasAndTargets) {
  Press(overA);
  MoveTo(overA + glm::vec2(4, 0));
  MoveTo(overA + glm::vec2(14, 0));
  MoveTo(overA + glm::vec2(14, -6));
  Release(overB);
  Step();
  EXPECT_THAT(Take(), ElementsAre("A:press", "A:begin", "A:move", "A:move", "A:release", "A:end"));
  const auto& got = RecorderOf(*a).received;
  EXPECT_EQ(got[0].hit.get(), a->FindChild("AChild")) << "the topmost element under the pointer";
  EXPECT_EQ(got[0].pressTarget.get(), a) << "the object that received the press";
  EXPECT_EQ(got[2].delta, glm::vec2(10, 0)) << "screen pixels since the last move";
  EXPECT_EQ(got[3].delta, glm::vec2(0, -6));
  EXPECT_EQ(got[3].pressPosition, overA);
  EXPECT_EQ(got[3].dragTarget.get(), a);
  EXPECT_EQ(got[4].position, overB);
  EXPECT_EQ(got[4].hit.get(), b);
}

TEST_F(PointerEvents, DisabledPressEventsDeliverNothing) {
  PressEvents& events = Box("Hold", {0, -400}, {200, 100}).gameObject().AddComponent<PressEvents>();
  std::vector<std::string> seen;
  events.onPointerDown.AddListener([&] { seen.push_back("down"); });
  events.onPointerUp.AddListener([&] { seen.push_back("up"); });
  const glm::vec2 at = ScreenOf({0, -400});
  Click(at);
  EXPECT_THAT(seen, ElementsAre("down", "up"));

  seen.clear();
  Press(at);
  Step();
  events.SetEnabled(false);
  Release(at);
  Step();
  EXPECT_THAT(seen, ElementsAre("down")) << "a press captured before the switch-off gets no release";
  Click(at);
  EXPECT_THAT(seen, ElementsAre("down"));
}

TEST_F(PointerEvents, AHandlerThatThrowsEndsOnlyThatEvent) {
  struct Throwing final : Component, ClickHandler {
    void OnClick(PointerEventData&) override { throw std::runtime_error("boom"); }
  };
  Box("Bomb", {0, 400}, {100, 100}).gameObject().AddComponent<Throwing>();
  Click(ScreenOf({0, 400}));
  EXPECT_TRUE(captured.Contains("boom"));
  Click(overA);
  EXPECT_THAT(Take(), ElementsAre("A:press", "A:release", "A:click"));
}

TEST_F(PointerEvents, EveryHandlerOnTheReceivingObjectHearsTheEvent) {
  a->AddComponent<PointerRecorder>(log, "A2");
  Click(overA);
  EXPECT_THAT(Take(), ElementsAre("A:press", "A2:press", "A:release", "A2:release", "A:click", "A2:click"));
  a->GetComponents<PointerRecorder>()[1]->SetEnabled(false);
  Click(overA);
  EXPECT_THAT(Take(), ElementsAre("A:press", "A:release", "A:click")) << "a disabled handler hears nothing";
}

}  // namespace
}  // namespace engine::test
