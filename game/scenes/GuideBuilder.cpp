// The first-run guide on the battle scene: each step's highlight and anchor, the message box with its continue
// button, and the input blocker under it.
#include "game/scenes/GuideBuilder.h"

#include <algorithm>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpritePainter.h"
#include "engine/tween/Tweens.h"
#include "game/scenes/Art.h"
#include "game/scenes/UiKit.h"
#include "game/tutorial/GuideManager.h"
#include "game/tutorial/GuideTable.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;

// Width and height in canvas units.
constexpr glm::vec2 kMessageBoxSize{1000, 170};
// The box's centre, not its corner: with the size above it spans x 40 to 1040 and y 1040 to 1210.
constexpr glm::vec2 kMessageBoxDefault{540, 1125};
constexpr Color kHighlightColor = Color::Rgb(0xffe14d);
constexpr float kHighlightPulseSeconds = 0.6f;

// A glowing frame of a highlight box's size, painted at half size.
engine::SpriteRef HighlightFrame(World& world, glm::vec2 size) {
  // The whole-number size is part of the name, so highlights of one size share a picture and
  // another size gets its own.
  const std::string name = "guide_highlight_" + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
  return engine::RenderSystem::Of(world).sprites().Get(name, [&] {
    // A 200 x 120 box is painted at 100 x 60. The floor of 8 keeps the rectangle below, inset by 3
    // on each side, from turning inside out: at 8 it still runs from 3 to 5.
    const glm::vec2 px{std::max(8.f, size.x / 2), std::max(8.f, size.y / 2)};
    const engine::Shape frame = engine::Shape::RoundedRect({3, 3}, px - 3.f, 12);
    return engine::SpritePainter(int(px.x), int(px.y))
        .Stroke(frame, 8, Color::White().WithAlpha(0.35f))
        .Stroke(frame, 4, Color::White())
        .Build(name);
  });
}

GameObject& Highlight(World& world, GameObject& canvas, int step, glm::vec4 box) {
  engine::Image& frame = ui::Panel(world, "GuideHighlight" + std::to_string(step), canvas, box, kHighlightColor,
                                   HighlightFrame(world, {box.z, box.w}));
  // The frame is only a pointer to what lies under it, so it takes no touches itself.
  frame.raycastTarget = false;
  // Breathes in real time, so it reads the same at any game speed.
  engine::Tweens::Fade(frame, 0.35f, kHighlightPulseSeconds)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetUpdate(true);
  return Hidden(frame.gameObject());
}

// An empty 10 x 10 rectangle centred on the point, hence the 5 taken off each side: {540, 600}
// becomes 535 to 545 by 595 to 605.
GameObject& Anchor(World& world, GameObject& canvas, int step, glm::vec2 at) {
  return ui::Rect(world, "GuideMessagePos" + std::to_string(step), canvas, {at.x - 5, at.y - 5, 10, 10})
      .gameObject();
}

}  // namespace

// Children are added in drawing order: anchors and highlights, then the blocker, then the message
// box. Moving the blocker after the box would put it over the continue button.
void BuildGuide(BattleSceneParts& parts, GuideManager& guide, const GuideTable& table) {
  World& world = parts.world;
  GameObject& canvas = parts.canvas;
  guide.currentGuideCount = table.startStep;
  for (size_t i = 0; i < table.steps.size(); ++i) {
    const GuideStepEntry& entry = table.steps[i];
    // Object names count steps from 1, while guideDataList is indexed from 0 in the table's order.
    const int step = int(i) + 1;
    GuideData data;
    data.message = entry.message;
    // Anchor and highlight are both optional; a step without one creates no object for it and
    // leaves that field of its GuideData as constructed.
    if (entry.anchor) data.messagePos = Anchor(world, canvas, step, *entry.anchor).handle();
    if (entry.highlight) data.guideUI = Highlight(world, canvas, step, *entry.highlight).handle();
    guide.guideDataList.push_back(std::move(data));
  }

  // Over everything but the message box, so only the continue button takes a touch.
  engine::RectTransform& blocker = ui::Fill(world, "TouchProhibitionPanel", canvas);
  // The image has no sprite, just a faint black tint over the whole canvas.
  blocker.gameObject().AddComponent<engine::Image>(nullptr, Color::Black().WithAlpha(0.25f));
  guide.touchprohibitionPanel = Hidden(blocker.gameObject());

  // Turns the centre and size into the top-left corner and size that ui::Panel takes.
  const glm::vec4 boxRect{kMessageBoxDefault.x - kMessageBoxSize.x / 2, kMessageBoxDefault.y - kMessageBoxSize.y / 2,
                          kMessageBoxSize.x, kMessageBoxSize.y};
  engine::Image& box = ui::Panel(world, "GuideMessageBox", canvas, boxRect, Color::Rgb(0xfdf6e3), art::Tile());
  GameObject& b = box.gameObject();
  // The text ends at x 772, 18 short of the button, which starts at 790.
  engine::Text& text = ui::Label(world, "GuideText", b, {32, 12, 740, kMessageBoxSize.y - 24}, "", 36,
                                 Color::Rgb(0x1a2238), engine::HAlign::Left, true);
  text.wrap = true;
  guide.guideText = text;
  engine::Button& next = ui::Button(world, "MessageButton", b, {790, 40, 180, 90}, Color::Rgb(0x2e86ff), art::Tile());
  ui::Caption(world, next.gameObject(), "확인", 40);
  next.onClick.Bind(engine::Handle<GuideManager>(&guide), &GuideManager::MessageBtn);
  guide.messageBtn = next;
  // Hidden apart from the box, so showing the box alone does not bring up the button; the guide
  // has to show each of them.
  Hidden(next.gameObject());
  guide.messageBox = Hidden(b);
}

}  // namespace game
