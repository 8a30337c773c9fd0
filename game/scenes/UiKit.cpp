/*
 * Turns boxes measured from the top-left corner into anchored rects, and stacks images, texts and
 * controls on them. Rect, Fill and Centered create the object and set its anchors, and the other
 * builders start from one of these. The composite controls then hand the child parts they made to
 * the component that drives them, such as a slider's fill or a toggle's mark.
 */
#include "game/scenes/UiKit.h"

#include "game/scenes/Art.h"

namespace game::ui {

namespace {

// A child of a template is made as a template too, so its parts do not turn up as live scene
// objects.
engine::GameObject& NewObject(engine::World& world, std::string name, engine::GameObject& parent) {
  return parent.isTemplate() ? world.CreateTemplate(std::move(name), &parent)
                             : world.CreateObject(std::move(name), &parent);
}

engine::RectTransform& RectOf(engine::GameObject& object) {
  if (auto* rect = object.GetComponent<engine::RectTransform>()) return *rect;
  return object.AddComponent<engine::RectTransform>();
}

}  // namespace

// Anchored positions count upwards from the anchor and refer to the pivot, while a box counts down
// from its corner, hence the half sizes and the minus sign. The box {290, 1480, 500, 170} gives
// the position (540, -1565). With the pivot in the middle, a scale tween grows the rect evenly to
// all sides.
engine::RectTransform& Rect(engine::World& world, std::string name, engine::GameObject& parent, Box box) {
  engine::RectTransform& rect = RectOf(NewObject(world, std::move(name), parent));
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({box.z, box.w});
  rect.SetAnchoredPosition({box.x + box.z * 0.5f, -(box.y + box.w * 0.5f)});
  return rect;
}

engine::RectTransform& Fill(engine::World& world, std::string name, engine::GameObject& parent) {
  engine::RectTransform& rect = RectOf(NewObject(world, std::move(name), parent));
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

// Here y grows upwards from the parent's centre, the opposite of a Box.
engine::RectTransform& Centered(engine::World& world, std::string name, engine::GameObject& parent,
                                glm::vec2 position, glm::vec2 size) {
  engine::RectTransform& rect = RectOf(NewObject(world, std::move(name), parent));
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

engine::Image& Panel(engine::World& world, std::string name, engine::GameObject& parent, Box box,
                     engine::Color color, engine::SpriteRef sprite) {
  engine::RectTransform& rect = Rect(world, std::move(name), parent, box);
  // The name has to be read before the sprite is moved into the image below. Only the sprite named
  // "tile" gets a slice border, which keeps its corners from stretching with the box; a null
  // sprite counts as no tile.
  const bool tile = sprite && sprite->name() == "tile";
  engine::Image& image = rect.gameObject().AddComponent<engine::Image>(std::move(sprite), color);
  if (tile) image.sliceBorder = glm::vec4(art::kTileCorner);
  return image;
}

engine::Text& Label(engine::World& world, std::string name, engine::GameObject& parent, Box box, std::string text,
                    float fontSize, engine::Color color, engine::HAlign align, bool bold) {
  engine::RectTransform& rect = Rect(world, std::move(name), parent, box);
  engine::Text& label = rect.gameObject().AddComponent<engine::Text>(std::move(text), fontSize, color);
  label.hAlign = align;
  label.bold = bold;
  return label;
}

engine::Text& Caption(engine::World& world, engine::GameObject& parent, std::string text, float fontSize,
                      engine::Color color, bool bold) {
  engine::RectTransform& rect = Fill(world, "Text", parent);
  engine::Text& label = rect.gameObject().AddComponent<engine::Text>(std::move(text), fontSize, color);
  label.bold = bold;
  return label;
}

engine::Button& Button(engine::World& world, std::string name, engine::GameObject& parent, Box box,
                       engine::Color color, engine::SpriteRef sprite) {
  engine::Image& image = Panel(world, std::move(name), parent, box, color, std::move(sprite));
  engine::Button& button = image.gameObject().AddComponent<engine::Button>();
  button.targetGraphic = engine::Handle<engine::Graphic>(&image);
  return button;
}

engine::Slider& Bar(engine::World& world, std::string name, engine::GameObject& parent, Box box,
                    engine::Color background, engine::Color fill, bool withHandle) {
  engine::Image& back = Panel(world, std::move(name), parent, box, background);
  engine::GameObject& bar = back.gameObject();
  engine::RectTransform& area = Fill(world, "Fill Area", bar);
  engine::RectTransform& fillRect = Fill(world, "Fill", area.gameObject());
  // The fill takes no raycasts, so presses on it go to the bar's own background image.
  fillRect.gameObject().AddComponent<engine::Image>(nullptr, fill).raycastTarget = false;
  engine::Slider& slider = bar.AddComponent<engine::Slider>();
  slider.fillRect = fillRect;
  if (withHandle) {
    engine::RectTransform& handleArea = Fill(world, "Handle Slide Area", bar);
    engine::RectTransform& knob = Centered(world, "Handle", handleArea.gameObject(), {0, 0}, {box.w, box.w * 1.3f});
    // The knob now stretches with the bar's height, so its size delta is added to that height and
    // must be set again. For a bar 40 high, 40 * 0.3 = 12 makes the knob 52 high; the 52 given to
    // Centered would have made it 92.
    knob.SetAnchors({0, 0}, {0, 1});
    knob.SetSizeDelta({box.w, box.w * 0.3f});
    knob.gameObject().AddComponent<engine::Image>(nullptr, engine::Color::White());
    slider.handleRect = knob;
  }
  return slider;
}

engine::Toggle& Switch(engine::World& world, std::string name, engine::GameObject& parent, Box box,
                       engine::Color offColor, engine::Color onColor) {
  engine::Image& back = Panel(world, std::move(name), parent, box, offColor);
  engine::GameObject& track = back.gameObject();
  engine::RectTransform& mark = Fill(world, "Checkmark", track);
  // On a rect that fills its parent the size delta is a difference: -8 leaves a margin of 4 pixels
  // on each side, where the off colour stays visible as a frame.
  mark.SetSizeDelta({-8, -8});
  engine::Image& on = mark.gameObject().AddComponent<engine::Image>(nullptr, onColor);
  on.raycastTarget = false;
  engine::Toggle& toggle = track.AddComponent<engine::Toggle>();
  toggle.graphic = engine::Handle<engine::Graphic>(&on);
  return toggle;
}

}  // namespace game::ui
