#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class Raycasts : public UiFixture {
 public:
  Raycasts() {
    back = &Box("Back", {0, 0}, {300, 300}).gameObject();
    Box("Inner", {0, 0}, {100, 100}, back);
    Box("Front", {0, 0}, {200, 200});
  }
  // Lets a test build a fresh scene per table row.
  void TestBody() override {}
  GameObject* back = nullptr;
  const glm::vec2 centre = ScreenOf({0, 0});
};

TEST_F(Raycasts, TopmostFirstInReverseDrawOrder) {
  EXPECT_THAT(HitNames(centre), ElementsAre("Front", "Inner", "Back"));
  EXPECT_THAT(HitNames(ScreenOf({120, 0})), ElementsAre("Back")) << "outside the smaller ones";
  back->SetAsLastSibling();
  EXPECT_THAT(HitNames(centre), ElementsAre("Inner", "Back", "Front")) << "sibling order is hit order";
}

TEST_F(Raycasts, HigherSortingOrderCanvasesAreHitFirst) {
  Canvas& popup = Canvas::CreateObject(world, "Popup", CanvasMode::Overlay);
  popup.sortingOrder = 10;
  Box("Dialog", {0, 0}, {50, 50}, &popup.gameObject());
  Canvas& under = Canvas::CreateObject(world, "Under", CanvasMode::Overlay);
  under.sortingOrder = -1;
  Box("Backdrop", {0, 0}, {1000, 1000}, &under.gameObject());
  EXPECT_THAT(HitNames(centre), ElementsAre("Dialog", "Front", "Inner", "Back", "Backdrop"));
}

TEST_F(Raycasts, SkipsWhatIsInactiveDisabledNotATargetOrUnderANonBlockingGroup) {
  struct Case {
    const char* name;
    std::function<void(Raycasts&)> change;
    std::vector<std::string> hits;
  };
  const Case cases[] = {
      {"inactive subtree", [](Raycasts& t) { t.back->SetActive(false); }, {"Front"}},
      {"disabled graphic", [](Raycasts& t) { t.back->GetComponent<Image>()->SetEnabled(false); }, {"Front", "Inner"}},
      {"not a hit target", [](Raycasts& t) { t.back->GetComponent<Image>()->raycastTarget = false; }, {"Front", "Inner"}},
      {"group lets hits through",
       [](Raycasts& t) { t.back->AddComponent<CanvasGroup>().blocksRaycasts = false; },
       {"Front"}},
      {"disabled group has no say",
       [](Raycasts& t) {
         auto& group = t.back->AddComponent<CanvasGroup>();
         group.blocksRaycasts = false;
         group.SetEnabled(false);
       },
       {"Front", "Inner", "Back"}},
      {"hidden by alpha is still hit",
       [](Raycasts& t) { t.back->AddComponent<CanvasGroup>().alpha = 0; },
       {"Front", "Inner", "Back"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Raycasts fresh;
    c.change(fresh);
    EXPECT_EQ(fresh.HitNames(centre), c.hits);
  }
}


TEST_F(Raycasts, CopiesOfATemplateAreHitAndWiredLikeTheOriginal) {
  GameObject& item = world.CreateTemplate("Item");
  item.AddComponent<RectTransform>().SetSizeDelta({80, 80});
  Image& face = item.AddComponent<Image>();
  Button& button = item.AddComponent<Button>();
  button.targetGraphic = Handle<Graphic>(face);

  GameObject& copy = world.Instantiate(item, &canvas->gameObject());
  RectTransform::Of(copy)->SetAnchoredPosition({300, 300});
  EXPECT_THAT(HitNames(ScreenOf({300, 300})), ElementsAre("Item(Clone)"));
  EXPECT_EQ(copy.GetComponent<Button>()->targetGraphic.get(), copy.GetComponent<Image>())
      << "the copy tints its own face";
  int clicks = 0;
  copy.GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  Click(ScreenOf({300, 300}));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test
