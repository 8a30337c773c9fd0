/*
 * Tweens the properties of UI components: a rect's anchored position and size, the colour and
 * alpha of an image, a group's alpha and a slider's value. The tests sample at the middle of a
 * half-second tween, where linear easing gives the mean of start and end, and again at the end.
 * One test checks which component a tween belongs to when tweens are killed by target.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::test {
namespace {

class UiTweens : public TweenFixture {
 protected:
  RectTransform& rect = RectTransform::CreateObject(world, "Panel");
  Image& image = rect.gameObject().AddComponent<Image>();
};

TEST_F(UiTweens, MoveAndResizeARect) {
  Tweens::AnchoredMove(rect, {100, -50}, 0.5f).SetEase(Ease::Linear);
  Tweens::SizeDelta(rect, {300, 20}, 0.5f).SetEase(Ease::Linear);
  Step(15);
  EXPECT_NEAR(rect.anchoredPosition().x, 50, 1e-3);
  // Halfway between the 100 a new rect is wide and the end of 300.
  EXPECT_NEAR(rect.sizeDelta().x, 200, 1e-3);
  Step(15);
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(100, -50));
  EXPECT_EQ(rect.sizeDelta(), glm::vec2(300, 20));
}

TEST_F(UiTweens, FadeAGraphicAndAGroup) {
  CanvasGroup& group = rect.gameObject().AddComponent<CanvasGroup>();
  image.color = Color::Rgb(0xff8000);
  Tweens::Fade(image, 0, 0.5f).SetEase(Ease::Linear);
  // Left on the default ease, so just its end value is checked.
  Tweens::Fade(group, 0.2f, 0.5f);
  Step(15);
  EXPECT_NEAR(image.color.a, 0.5f, 1e-3);
  EXPECT_EQ(image.color.WithAlpha(1), Color::Rgb(0xff8000));  // a fade leaves the colour alone
  Step(15);
  EXPECT_EQ(image.color.a, 0);
  EXPECT_FLOAT_EQ(group.alpha, 0.2f);
}

TEST_F(UiTweens, ColourAGraphic) {
  image.color = Color::Black();
  Tweens::Color(image, {1, 0.5f, 0, 0.5f}, 0.5f).SetEase(Ease::Linear);
  Step(15);
  EXPECT_NEAR(image.color.r, 0.5f, 1e-3);
  // Alpha travels with the colour: from black's 1 to 0.5, 0.75 at the middle.
  EXPECT_NEAR(image.color.a, 0.75f, 1e-3);
  Step(15);
  EXPECT_EQ(image.color, (Color{1, 0.5f, 0, 0.5f}));
}

TEST_F(UiTweens, KillingARectStopsTransformAndRectMoves) {
  Tween anchored = Tweens::AnchoredMove(rect, {100, 0}, 1);
  Tween scale = Tweens::Scale(rect.transform(), 2, 1);
  Tween fade = Tweens::Fade(image, 0, 1);
  Step(5);
  // The rect and its transform count as one target, so both the anchored move and the scale end.
  EXPECT_EQ(Tweens::Kill(rect), 2u);
  EXPECT_FALSE(anchored.IsActive());
  EXPECT_FALSE(scale.IsActive());
  // The fade belongs to the image, and dies with it.
  EXPECT_TRUE(fade.IsActive());
  // Destroys the component alone; the object and its rect stay.
  world.Destroy(image);
  Step();
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(UiTweens, DriveASlidersValue) {
  Slider& slider = rect.gameObject().AddComponent<Slider>();
  Handle<Slider> s(slider);
  Tweens::Float(slider, [s] { return s->value(); }, [s](float v) { s->SetValue(v); }, 0.8f, 0.5f)
      .SetEase(Ease::Linear);
  Step(15);
  // Halfway from 0 to 0.8.
  EXPECT_NEAR(slider.value(), 0.4f, 1e-3);
  Step(15);
  EXPECT_FLOAT_EQ(slider.value(), 0.8f);
}

}  // namespace
}  // namespace engine::test
