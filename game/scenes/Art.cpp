/*
 * Paints the small interface and effect pictures as chains of SpritePainter calls, each ending in
 * Build with a name. Later calls in a chain cover earlier ones, so shadows come first and outlines
 * or highlights last. Coordinates are pixels with y growing downward. Pictures painted plain white
 * take their colour from whoever draws them.
 */
#include "game/scenes/Art.h"

#include "engine/render/SpritePainter.h"

namespace game::art {

using engine::Color;
using engine::Paint;
using engine::Shape;
using engine::SpritePainter;

engine::SpriteRef Coin() {
  // The gradient starts at (26, 24), up and left of the disc's middle at (32, 32), so the coin
  // looks lit from the top left.
  return SpritePainter(64, 64)
      .Shadow(Shape::Circle({32, 34}, 27), {0, 2}, 4, Color::Black().WithAlpha(0.4f))
      .Fill(Shape::Circle({32, 32}, 27), Paint::Radial({26, 24}, 34, Color::Rgb(0xffe27a), Color::Rgb(0xd99a00)))
      .Stroke(Shape::Circle({32, 32}, 27), 3, Color::Rgb(0xa86f00))
      .Fill(Shape::Star({32, 32}, 13, 6), Color::Rgb(0xfff4c0))
      .Build("coin");
}

engine::SpriteRef Spark() {
  return SpritePainter(64, 64).Glow({32, 32}, 30, Color::White()).Build("spark");
}

engine::SpriteRef Tile() {
  const float s = 96;
  // The radius is 22, two pixels less than kTileCorner, so the whole curve lies inside the 24
  // pixel corner that nine-slicing leaves unstretched. Change the two together.
  return SpritePainter(96, 96).Fill(Shape::RoundedRect({0, 0}, {s, s}, kTileCorner - 2), Color::White()).Build("tile");
}

engine::SpriteRef Bullet(int variant) {
  static constexpr uint32_t kColors[] = {0x6fe3ff, 0xff8cf0, 0xffd15c};
  // Variants count from 1 and wrap: 1, 2 and 3 take entries 0, 1 and 2, and 4 takes entry 0 again.
  // The variant must be at least 1, as a negative remainder would index before the table.
  const Color core = Color::Rgb(kColors[(variant - 1) % 3]);
  return SpritePainter(48, 48)
      .Glow({24, 24}, 23, core.WithAlpha(0.8f))
      .Fill(Shape::Circle({24, 24}, 9), Color::White())
      .Build("bullet" + std::to_string(variant));
}

engine::SpriteRef Turret() {
  // The barrel is painted over the dome, and the dome's outline is stroked after both. The pivot
  // counts from the bottom: 0.1 of 128 is 12.8 pixels up, just under the base's lower edge at y =
  // 112.
  return SpritePainter(128, 128)
      .Shadow(Shape::Ellipse({64, 112}, {50, 12}), {0, 0}, 6, Color::Black().WithAlpha(0.45f))
      .Fill(Shape::RoundedRect({22, 62}, {106, 112}, 14),
            Paint::Linear({0, 62}, {0, 112}, Color::Rgb(0x7c8da6), Color::Rgb(0x3b4658)))
      .Fill(Shape::Circle({64, 62}, 30), Paint::Radial({56, 52}, 36, Color::Rgb(0xb9c7dc), Color::Rgb(0x56657d)))
      .Fill(Shape::RoundedRect({56, 6}, {72, 56}, 6), Color::Rgb(0x2c3442))
      .Stroke(Shape::Circle({64, 62}, 30), 3, Color::Rgb(0x1f2630))
      .Build("turret", {0.5f, 0.1f});
}

engine::SpriteRef Shield() {
  // Nearly clear in the middle and denser toward the rim, so what stands behind the shield stays
  // visible.
  return SpritePainter(256, 256)
      .Fill(Shape::Circle({128, 128}, 120), Paint::Radial({128, 128}, 124, Color::Rgb(0x4fc3ff).WithAlpha(0.05f),
                                                          Color::Rgb(0x4fc3ff).WithAlpha(0.45f)))
      .Stroke(Shape::Circle({128, 128}, 120), 5, Color::Rgb(0xa8e6ff).WithAlpha(0.9f))
      .Build("shield");
}

engine::SpriteRef Sword() {
  // Neighbouring parts overlap by two pixels where the guard covers the blade's foot and the
  // pommel covers the grip's end, which hides the seams.
  return SpritePainter(96, 96)
      .Fill(Shape::Polygon({{48, 6}, {58, 20}, {56, 62}, {40, 62}, {38, 20}}),
            Paint::Linear({38, 0}, {58, 0}, Color::Rgb(0xe8eef6), Color::Rgb(0x9aa7b8)))
      .Fill(Shape::RoundedRect({26, 60}, {70, 68}, 3), Color::Rgb(0xd9a62e))
      .Fill(Shape::RoundedRect({44, 68}, {52, 86}, 3), Color::Rgb(0x7a4b22))
      .Fill(Shape::Circle({48, 89}, 5), Color::Rgb(0xd9a62e))
      .Build("sword");
}

engine::SpriteRef Heart() {
  // The lobes and the point share one opaque colour, so their overlaps don't show.
  return SpritePainter(96, 96)
      .Fill(Shape::Circle({34, 36}, 20), Color::Rgb(0xff4d6d))
      .Fill(Shape::Circle({62, 36}, 20), Color::Rgb(0xff4d6d))
      .Fill(Shape::Triangle({16, 44}, {80, 44}, {48, 84}), Color::Rgb(0xff4d6d))
      .Glow({38, 32}, 10, Color::White().WithAlpha(0.6f))
      .Build("heart");
}

engine::SpriteRef Gear() {
  const Shape teeth = Shape::Star({32, 32}, 28, 21, 8, 0);
  // The hole is cut last; cut before the union, it would be filled again by the disc.
  return SpritePainter(64, 64)
      .Fill(teeth.Union(Shape::Circle({32, 32}, 22)).Minus(Shape::Circle({32, 32}, 9)), Color::White())
      .Build("gear");
}

// An on/off switch of 120 x 50: a pill with its knob at the left (off) or at the right (on).
engine::SpriteRef Switch(bool on) {
  // The pill is 46 high, so a radius of 23 makes its ends full half circles.
  const Shape pill = Shape::RoundedRect({2, 2}, {118, 48}, 23);
  // Both places leave a gap of 6 to the pill's end: 27 - 19 - 2 when off and 118 - 93 - 19 when
  // on.
  const glm::vec2 knob{on ? 93.f : 27.f, 25};
  return SpritePainter(120, 50)
      .Fill(pill, on ? Color::Rgb(0x2ecc71) : Color::Rgb(0x5b6478))
      .Stroke(pill, 2, Color::Black().WithAlpha(0.3f))
      .Shadow(Shape::Circle(knob, 19), {0, 2}, 3, Color::Black().WithAlpha(0.35f))
      .Fill(Shape::Circle(knob, 19), Color::White())
      .Build(on ? "switch_on" : "switch_off");
}

}  // namespace game::art
