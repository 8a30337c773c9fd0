/*
 * Drives the interactive controls the way a user would, by presses, drags, clicks, keys and text,
 * and checks their values, looks and notifications. ScreenOf turns canvas positions into the
 * pixels the pointer needs. Listeners append what they hear to a list, so a test sees missing and
 * surplus notifications alike. Where input is pushed or a press is made without a full click, a
 * step has to follow before the result is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Controls = UiFixture;

// Anchored to the parent's opposite corners with no offsets, so the rect fills its parent and
// follows its size.
RectTransform& Stretched(World& world, const std::string& name, GameObject& parent) {
  RectTransform& rect = RectTransform::CreateObject(world, name, &parent);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsets({0, 0}, {0, 0});
  return rect;
}

// A 400-unit track at canvas (0, -300) with a fill and a handle, 0..10.
Slider& MakeSlider(Controls& t) {
  GameObject& object = t.Box("Slider", {0, -300}, {400, 40}).gameObject();
  Slider& slider = object.AddComponent<Slider>();
  // The fill and the handle sit in areas of their own because the slider moves their anchors,
  // which are fractions of the parent rect.
  RectTransform& fill = Stretched(t.world, "Fill", Stretched(t.world, "Fill Area", object).gameObject());
  fill.gameObject().AddComponent<Image>();
  RectTransform& handle = Stretched(t.world, "Handle", Stretched(t.world, "Handle Area", object).gameObject());
  // Size delta is added to the span between the anchors. The slider puts both x anchors at the
  // same place, so the handle is 20 wide, while its height stays that of the area.
  handle.SetSizeDelta({20, 0});
  handle.gameObject().AddComponent<Image>();
  slider.fillRect = Handle<RectTransform>(fill);
  slider.handleRect = Handle<RectTransform>(handle);
  slider.SetMaxValue(10);
  return slider;
}

TEST_F(Controls, SliderClampsItsValue) {
  struct Case {
    float set;
    bool wholeNumbers;
    float value;
  };
  const Case cases[] = {{15, false, 10}, {-3, false, 0}, {2.25f, false, 2.25f}, {3.6f, true, 4}, {3.4f, true, 3}};
  Slider& slider = MakeSlider(*this);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "set " << c.set << (c.wholeNumbers ? " whole" : ""));
    // Set before the value, as rounding is part of setting: 3.6 becomes 4 and 3.4 becomes 3.
    slider.SetWholeNumbers(c.wholeNumbers);
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.value);
  }
}

TEST_F(Controls, SliderNotifiesOnlyRealChangesMadeThroughSetValue) {
  Slider& slider = MakeSlider(*this);
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  slider.SetValue(5);
  slider.SetValue(5);
  slider.SetValueWithoutNotify(7);
  slider.SetValue(12);
  slider.SetValue(15);
  slider.SetMaxValue(8);
  // The second 5 changes nothing and the 7 is set silently. 12 is clamped to 10 and heard; 15 is
  // clamped to the same 10 and isn't. Lowering the maximum forces 10 down to 8, which counts as a
  // change.
  EXPECT_THAT(heard, ElementsAre(5, 10, 8));
  EXPECT_FLOAT_EQ(slider.value(), 8);
}

TEST_F(Controls, SliderShowsItsValueAndFollowsThePointer) {
  Slider& slider = MakeSlider(*this);
  slider.SetValue(2.5f);
  EXPECT_FLOAT_EQ(slider.fillRect->anchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(slider.handleRect->anchorMin().x, 0.25f);
  EXPECT_FLOAT_EQ(slider.handleRect->anchorMax().x, 0.25f);

  const float y = ScreenOf({0, -300}).y;
  // The 400-unit track is centred on x = 540, so it begins at 340; 300 of 400 is 0.75, or 7.5 on a
  // range of 10.
  Press({340 + 300, y});  // 75% along the track
  Step();
  EXPECT_NEAR(slider.value(), 7.5f, 1e-3f);
  MoveTo({340 + 40, y});
  Step();
  EXPECT_NEAR(slider.value(), 1, 1e-3f) << "dragging sets the value under the pointer";
  MoveTo({100, y});
  Release({100, y});
  Step();
  EXPECT_FLOAT_EQ(slider.value(), 0) << "past the end clamps";

  slider.interactable = false;
  // The middle of the track, which would give 5 if the slider still reacted.
  Click({540, y});
  EXPECT_FLOAT_EQ(slider.value(), 0);
  nlohmann::json out;
  slider.Describe(out);
  EXPECT_EQ(out["value"], 0);
}

TEST_F(Controls, ASliderWithoutFillOrHandleRunsAlongItsOwnRect) {
  Slider& slider = Box("Bare", {0, 0}, {400, 40}).gameObject().AddComponent<Slider>();
  slider.SetValue(0.5f);
  // 100 of 400 along the rect is 0.25 on the default range up to 1. The value starts at 0.5 so
  // that the click has something to change.
  Click({340 + 100, 960});
  EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
}

TEST_F(Controls, ToggleFlipsOnClickAndShowsItsGraphicOnlyWhenOn) {
  GameObject& object = Box("Toggle", {0, 0}, {80, 80}).gameObject();
  Toggle& toggle = object.AddComponent<Toggle>();
  Image& check = Box("Check", {0, 0}, {60, 60}, &object);
  toggle.graphic = Handle<Graphic>(check);
  // Starts from off without a notification, before the listener is added, so that the first click
  // turns it on.
  toggle.SetIsOnWithoutNotify(false);
  std::vector<bool> heard;
  toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

  Click(ScreenOf({0, 0}));
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(check.enabled());
  Click(ScreenOf({0, 0}));
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.enabled());
  // Already off, so the listener must not hear this: the list ends with the false of the second
  // click.
  toggle.SetIsOn(false);
  EXPECT_THAT(heard, ElementsAre(true, false));

  canvas->gameObject().AddComponent<CanvasGroup>().interactable = false;
  Click(ScreenOf({0, 0}));
  EXPECT_FALSE(toggle.isOn()) << "a non-interactable group above ignores the click";
}

TEST_F(Controls, ButtonClicksAndTintsByState) {
  Image& image = Box("Button", {0, 0}, {200, 100});
  Button& button = image.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Press(ScreenOf({0, 0}));
  // The tint follows the pointer state during the step, so it is read after one.
  Step();
  EXPECT_EQ(image.tint(), button.pressedColor);
  Release(ScreenOf({0, 0}));
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image.tint(), button.normalColor);
  // The state colour is kept as a tint apart from `color`, so a button can change its look without
  // losing what was set on the image.
  EXPECT_EQ(image.color, Color::White()) << "the authored colour is left alone";

  CanvasGroup& group = canvas->gameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  Click(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image.tint(), button.disabledColor);
}

TEST_F(Controls, DropdownOpensAListAndAClickOnAnOptionPicksIt) {
  GameObject& object = Box("Dropdown", {0, 300}, {300, 80}).gameObject();
  Dropdown& dropdown = object.AddComponent<Dropdown>();
  Text& caption = Stretched(world, "Caption", object).gameObject().AddComponent<Text>();
  dropdown.captionText = Handle<Text>(caption);
  dropdown.options = {"Easy", "Normal", "Hard"};
  // Puts the current option into the caption; the value is 0 here, hence "Easy".
  dropdown.RefreshShownValue();
  EXPECT_EQ(caption.text, "Easy");
  std::vector<int> heard;
  dropdown.onValueChanged.AddListener([&](int v) { heard.push_back(v); });

  Click(ScreenOf({0, 300}));
  ASSERT_TRUE(dropdown.isOpen());
  // One child per option, in the order of `options`.
  ASSERT_EQ(dropdown.list()->childCount(), 3u);
  EXPECT_EQ(dropdown.list()->child(2).GetComponentInChildren<Text>()->text, "Hard");
  // The list hangs below the dropdown, 80 units a row: the third row's centre is at canvas y 260 - 40 - 160.
  Click(ScreenOf({0, 60}));
  EXPECT_EQ(dropdown.value(), 2);
  EXPECT_EQ(caption.text, "Hard");
  EXPECT_THAT(heard, ElementsAre(2));
  EXPECT_FALSE(dropdown.isOpen());

  Click(ScreenOf({0, 300}));
  ASSERT_TRUE(dropdown.isOpen());
  // Far below the list and the dropdown. Closing this way keeps the value and tells the listener
  // nothing.
  Click(ScreenOf({0, -700}));
  EXPECT_FALSE(dropdown.isOpen()) << "a click beside the list closes it";
  EXPECT_EQ(dropdown.value(), 2);
  EXPECT_THAT(heard, ElementsAre(2));
}

TEST_F(Controls, InputFieldTypesWhileFocusedAndEndsOnEnterOrAPressElsewhere) {
  GameObject& object = Box("Input", {0, -600}, {400, 80}).gameObject();
  InputField& field = object.AddComponent<InputField>();
  Text& shown = Stretched(world, "Text", object).gameObject().AddComponent<Text>();
  field.textComponent = Handle<Text>(shown);
  std::vector<std::string> changed, ended;
  field.onValueChanged.AddListener([&](std::string s) { changed.push_back(s); });
  field.onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
  // Pushes both the press and the release before the next step, so one step sees a whole key
  // stroke.
  auto tap = [&](Key key) {
    world.input.PushKey(key, true);
    world.input.PushKey(key, false);
  };

  // Text that arrives without focus is dropped, not kept for later: it doesn't turn up after the
  // click below.
  world.input.PushText("ignored");
  Step();
  EXPECT_EQ(field.text(), "") << "not focused yet";
  Click(ScreenOf({0, -600}));
  ASSERT_TRUE(field.isFocused());
  world.input.PushText("레벨 ★");
  Step();
  EXPECT_EQ(field.text(), "레벨 ★");
  // The star takes three bytes in UTF-8 and must go in one press. The second press takes the space
  // before it.
  tap(Key::Backspace);
  Step();
  tap(Key::Backspace);
  Step();
  EXPECT_EQ(field.text(), "레벨") << "backspace takes whole characters";
  EXPECT_EQ(shown.text, "레벨");
  // Text and Enter arrive in the same step, and the text must be taken in before the editing ends,
  // or "2" would be missing from what onEndEdit reports.
  world.input.PushText("2");
  tap(Key::Enter);
  Step();
  EXPECT_FALSE(field.isFocused());
  EXPECT_THAT(ended, ElementsAre("레벨2"));
  // One entry per change, not per character: the first text came in as a single piece, and so
  // gives a single entry.
  EXPECT_THAT(changed, ElementsAre("레벨 ★", "레벨 ", "레벨", "레벨2"));

  Click(ScreenOf({0, -600}));
  ASSERT_TRUE(field.isFocused());
  Click(ScreenOf({0, 500}));
  EXPECT_FALSE(field.isFocused()) << "a press elsewhere ends the editing";
  // The end is reported again although nothing was typed the second time.
  EXPECT_THAT(ended, ElementsAre("레벨2", "레벨2"));
  nlohmann::json out;
  field.Describe(out);
  EXPECT_EQ(out["text"], "레벨2");
}

}  // namespace
}  // namespace engine::test
