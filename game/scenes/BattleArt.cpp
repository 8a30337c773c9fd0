/*
 * Paints the battle field's sprites from simple shapes, with colours derived from one body or
 * metal colour by Shade, Tint and Lit. Each creature has its own function that returns an
 * unfinished painter; Enemy picks one and builds it with a pivot and a pixels-per-unit value that
 * gives the wanted world size. Paint order is depth order: a part covers whatever was painted
 * before it. Most outlines are a slightly grown copy of a shape filled in dark just before the
 * shape itself, so those two fills must stay in that order. Coordinates are pixels with y
 * downward, while pivots are fractions counted from the bottom.
 */
#include "game/scenes/BattleArt.h"

#include <algorithm>
#include <string>

#include "engine/render/SpritePainter.h"

namespace game::battle_art {

namespace {

using engine::Color;
using engine::Paint;
using engine::Shape;
using engine::SpritePainter;

constexpr int kPixels = 128;      // every regular enemy is painted at this size and scaled by its units
constexpr int kBossPixels = 256;

// Scales the colour channels and leaves alpha alone, so a see-through colour stays as see-through
// when darkened.
Color Shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
// The lerp moves alpha toward white's as well, so the alpha of c is put back afterwards.
Color Tint(Color c, float toWhite) { return Color::Lerp(c, Color::White(), toWhite).WithAlpha(c.a); }
const Color kInk = Color::Rgb(0x140c1c);  // outlines and pupils: the darkest colour on the field

// Round lit volume: light from the top left, the body colour in the middle, dark at the rim.
Paint Lit(glm::vec2 centre, float radius, Color body) {
  // The light sits about 0.53 radii from the centre, which puts the far rim about 1.53 radii from
  // it; a gradient of 1.5 radii therefore reaches its darkest stop right at the lower right edge.
  // For a radius of 28 the light is 9.8 left and 11.2 up, and the gradient is 42 long.
  return Paint::Radial(centre - glm::vec2(radius * 0.35f, radius * 0.4f), radius * 1.5f,
                       {{0, Tint(body, 0.45f)}, {0.45f, body}, {1, Shade(body, 0.45f)}});
}

// Two eyes looking a little down toward the turret.
void Eyes(SpritePainter& p, glm::vec2 left, glm::vec2 right, float radius, Color white = Color::White()) {
  // The pupil is half the eye's radius and sits 0.3 radii low, so it reaches 0.8 radii down and
  // stays inside the white. The glint comes last because it straddles the pupil's edge.
  for (glm::vec2 at : {left, right}) {
    p.Fill(Shape::Circle(at, radius + 1.5f), kInk);
    p.Fill(Shape::Circle(at, radius), white);
    p.Fill(Shape::Circle(at + glm::vec2(0, radius * 0.3f), radius * 0.5f), kInk);
    p.Fill(Shape::Circle(at + glm::vec2(-radius * 0.3f, -radius * 0.2f), radius * 0.22f), Color::White());
  }
}

// Wings, ears and body are painted back to front, so the body hides the roots of the other two.
// All their colours come from c, while the eyes and fangs keep fixed ones.
SpritePainter Bat(Color c) {
  SpritePainter p(kPixels, kPixels);
  const Color wing = Shade(c, 0.62f);
  const Shape left = Shape::Polygon({{60, 58}, {30, 30}, {4, 26}, {14, 44}, {2, 60}, {20, 62}, {14, 80},
                                     {34, 74}, {40, 90}, {54, 74}});
  // The left wing mirrored about the middle, x becoming 128 - x: 30 gives 98 and 4 gives 124. Edit
  // both lists together to keep the bat symmetric.
  const Shape right = Shape::Polygon({{68, 58}, {98, 30}, {124, 26}, {114, 44}, {126, 60}, {108, 62}, {114, 80},
                                      {94, 74}, {88, 90}, {74, 74}});
  const Shape wings = left.Union(right);
  p.Shadow(wings, {0, 3}, 4, kInk.WithAlpha(0.5f));
  // The wings are joined before growing, so one outline runs round the pair.
  p.Fill(wings.Grown(2), kInk);
  p.Fill(wings, Paint::Linear({0, 26}, {0, 90}, Tint(wing, 0.2f), Shade(wing, 0.7f)));
  // The wing bones.
  for (glm::vec2 tip : {glm::vec2{4, 26}, {2, 60}, {14, 80}, {124, 26}, {126, 60}, {114, 80}})
    p.Fill(Shape::Capsule({64, 58}, tip, 2), Shade(wing, 0.6f));
  const Shape ears = Shape::Triangle({44, 48}, {48, 16}, {62, 40}).Union(Shape::Triangle({84, 48}, {80, 16}, {66, 40}));
  p.Fill(ears.Grown(2), kInk);
  p.Fill(ears, Shade(c, 0.85f));
  const Shape body = Shape::Ellipse({64, 66}, {26, 28});
  p.Fill(body.Grown(2.5f), kInk);
  p.Fill(body, Lit({64, 66}, 28, c));
  Eyes(p, {54, 60}, {74, 60}, 7.5f, Color::Rgb(0xfff2a8));
  const Shape fangs = Shape::Triangle({55, 79}, {62, 79}, {58.5f, 88}).Union(Shape::Triangle({66, 79}, {73, 79}, {69.5f, 88}));
  p.Fill(Shape::RoundedRect({52, 76}, {76, 81}, 2.5f), kInk);
  // Painted after the mouth bar, from y = 79 to 88, so the fangs start inside it and hang below
  // its edge at 81.
  p.Fill(fangs, Color::White());
  return p;
}

SpritePainter Slime(Color c) {
  SpritePainter p(kPixels, kPixels);
  // The ellipse reaches down to y = 120; cutting away everything below 108 gives the slime a flat
  // foot to rest on. The circle joined on top makes the peak.
  const Shape blob = Shape::Ellipse({64, 76}, {52, 44})
                         .Union(Shape::Circle({64, 40}, 20))
                         .Minus(Shape::Rect({0, 108}, {128, 128}));
  p.Shadow(blob, {0, 3}, 5, kInk.WithAlpha(0.45f));
  p.Fill(blob.Grown(2.5f), kInk);
  p.Fill(blob, Paint::Radial({48, 50}, 80, {{0, Tint(c, 0.5f)}, {0.5f, c}, {1, Shade(c, 0.5f)}}));
  // A wet shine and drips at the foot.
  p.Fill(Shape::Ellipse({44, 52}, {12, 7}), Color::White().WithAlpha(0.55f));
  p.Fill(Shape::Circle({58, 36}, 4), Color::White().WithAlpha(0.6f));
  // Centred at 106 with a half height of 4, the drips reach 110, two pixels past the flat foot.
  for (float x : {30.f, 96.f}) p.Fill(Shape::Ellipse({x, 106}, {7, 4}), Shade(c, 0.7f));
  Eyes(p, {50, 72}, {78, 72}, 9);
  p.Fill(Shape::Capsule({56, 92}, {72, 92}, 3), kInk);
  return p;
}

// Legs, horns and head go down before the shell, which covers the legs' inner ends and the back of
// the head.
SpritePainter Beetle(Color c) {
  SpritePainter p(kPixels, kPixels);
  // Six legs under the shell.
  for (float y : {58.f, 74.f, 90.f}) {
    // Each foot is 12 pixels lower than its joint; the joints at x = 40 and 88 lie under the
    // shell.
    p.Fill(Shape::Capsule({40, y}, {10, y + 12}, 5), kInk);
    p.Fill(Shape::Capsule({88, y}, {118, y + 12}, 5), kInk);
  }
  const Shape horns = Shape::Capsule({56, 26}, {40, 4}, 6).Union(Shape::Capsule({72, 26}, {88, 4}, 6));
  p.Fill(horns, Color::Rgb(0xf3e6c8));
  p.Stroke(horns, 2, kInk);
  const Shape head = Shape::Circle({64, 32}, 18);
  p.Fill(head.Grown(2.5f), kInk);
  p.Fill(head, Lit({64, 32}, 18, Shade(c, 0.55f)));
  const Shape shell = Shape::Ellipse({64, 76}, {40, 42});
  p.Shadow(shell, {0, 3}, 5, kInk.WithAlpha(0.5f));
  p.Fill(shell.Grown(2.5f), kInk);
  p.Fill(shell, Lit({64, 76}, 42, c));
  // The seam between the wing cases, 3 pixels wide around the middle line at x = 64.
  p.Fill(Shape::Rect({62.5f, 36}, {65.5f, 118}), kInk);
  for (glm::vec2 spot : {glm::vec2{46, 70}, {82, 70}, {50, 96}, {78, 96}}) p.Fill(Shape::Circle(spot, 6), Shade(c, 0.45f));
  p.Fill(Shape::Ellipse({48, 56}, {10, 6}), Color::White().WithAlpha(0.45f));
  // The eyes wait until the shell is done, because they reach y = 34.5 and the shell's outline
  // starts near 32 there and would cut into them.
  for (float x : {57.f, 71.f}) {
    p.Fill(Shape::Circle({x, 30}, 4.5f), Color::Rgb(0xff3b30));
    p.Fill(Shape::Circle({x - 1.2f, 29}, 1.5f), Color::White());
  }
  return p;
}

SpritePainter Ghost(Color c) {
  SpritePainter p(kPixels, kPixels);
  Shape body = Shape::Circle({64, 50}, 40).Union(Shape::Rect({24, 50}, {104, 100}));
  // The hem: round bumps are added first, then notches are cut between them. Bumps at 34 and 64
  // leave a gap from 45 to 53, and the notch at 49 spans 40 to 58, so it opens the gap and trims
  // both neighbours. Adding bumps after the cuts would fill part of the notches.
  for (float x : {34.f, 64.f, 94.f}) body = body.Union(Shape::Circle({x, 100}, 11));
  for (float x : {49.f, 79.f}) body = body.Minus(Shape::Circle({x, 108}, 9));
  p.Glow({64, 64}, 64, c.WithAlpha(0.55f), 1.5f);
  // The outline is a dark shade of the body colour instead of ink, for a softer edge. It lies
  // under the whole body, so it also shows through the slightly transparent hem.
  p.Fill(body.Grown(2), Shade(c, 0.4f));
  p.Fill(body, Paint::Linear({0, 10}, {0, 112}, {{0, Tint(c, 0.65f)}, {0.6f, c}, {1, Shade(c, 0.7f).WithAlpha(0.85f)}}));
  for (float x : {50.f, 78.f}) {
    p.Fill(Shape::Ellipse({x, 50}, {8, 11}), Shade(c, 0.15f));
    p.Fill(Shape::Circle({x - 2, 46}, 2.5f), Color::White().WithAlpha(0.8f));
  }
  p.Fill(Shape::Ellipse({64, 74}, {6, 8}), Shade(c, 0.15f));
  return p;
}

SpritePainter Eye(Color c) {
  SpritePainter p(kPixels, kPixels);
  // Small leathery wings either side of one big eye.
  const Shape wings = Shape::Polygon({{40, 60}, {4, 34}, {14, 58}, {2, 78}, {36, 76}})
                          .Union(Shape::Polygon({{88, 60}, {124, 34}, {114, 58}, {126, 78}, {92, 76}}));
  p.Fill(wings.Grown(2), kInk);
  p.Fill(wings, Shade(c, 0.7f));
  const Shape orb = Shape::Circle({64, 64}, 36);
  // Painted between the wings and the orb, so the glow also falls on the wings.
  p.Glow({64, 64}, 62, c.WithAlpha(0.5f), 2);
  p.Fill(orb.Grown(2.5f), kInk);
  p.Fill(orb, Lit({64, 64}, 36, c));
  p.Fill(Shape::Circle({64, 66}, 22), Color::Rgb(0xfffaf0));
  // The iris is centred 4 pixels below the white, which makes the eye look down; its lowest point
  // at 82 stays within the white's 88.
  p.Fill(Shape::Circle({64, 70}, 12), Color::Rgb(0xe0242c));
  p.Fill(Shape::Ellipse({64, 70}, {4, 9}), kInk);
  p.Fill(Shape::Circle({58, 62}, 4), Color::White());
  p.Fill(Shape::Triangle({56, 32}, {64, 12}, {72, 32}), Shade(c, 0.6f));
  return p;
}

// Uses the larger boss canvas, so its coordinates run to 256 and aren't comparable with the other
// creatures' numbers.
SpritePainter Demon(Color c) {
  SpritePainter p(kBossPixels, kBossPixels);
  p.Glow({128, 128}, 128, Color::Rgb(0xff2a00).WithAlpha(0.35f), 1.4f);
  // Shoulders, then the head over them.
  const Shape shoulders = Shape::Ellipse({128, 222}, {118, 40}).Minus(Shape::Rect({0, 244}, {256, 256}));
  p.Fill(shoulders.Grown(3), kInk);
  p.Fill(shoulders, Paint::Linear({0, 182}, {0, 244}, Shade(c, 0.7f), Shade(c, 0.35f)));
  const Shape horns = Shape::Polygon({{88, 96}, {60, 60}, {40, 10}, {74, 44}, {108, 80}})
                          .Union(Shape::Polygon({{168, 96}, {196, 60}, {216, 10}, {182, 44}, {148, 80}}));
  p.Fill(horns.Grown(3), kInk);
  p.Fill(horns, Paint::Linear({0, 10}, {0, 96}, Color::Rgb(0xfff4dc), Color::Rgb(0xb59a72)));
  // Painted after the horns, so the head covers their roots, which reach down to y = 96 while the
  // head starts at 70.
  const Shape head = Shape::RoundedRect({62, 70}, {194, 206}, 52);
  p.Fill(head.Grown(3.5f), kInk);
  p.Fill(head, Lit({128, 130}, 70, c));
  // Brows over glowing eyes.
  p.Fill(Shape::Polygon({{78, 108}, {122, 124}, {120, 134}, {80, 120}}), kInk);
  p.Fill(Shape::Polygon({{178, 108}, {134, 124}, {136, 134}, {176, 120}}), kInk);
  for (float x : {100.f, 156.f}) {
    p.Glow({x, 138}, 26, Color::Rgb(0xffe45c).WithAlpha(0.8f), 2);
    p.Fill(Shape::Ellipse({x, 138}, {15, 8}), Color::Rgb(0xfff6b0));
    p.Fill(Shape::Ellipse({x, 138}, {3, 7}), kInk);
  }
  const Shape mouth = Shape::RoundedRect({88, 162}, {168, 192}, 12);
  p.Fill(mouth, Color::Rgb(0x2a0508));
  for (int i = 0; i < 5; ++i) {
    // Upper teeth are centred at 96, 112, 128, 144 and 160. Each is 12 wide, which leaves gaps of
    // 4, and the lower row is shifted by half a step of 8.
    const float x = 96 + float(i) * 16;
    p.Fill(Shape::Triangle({x - 6, 162}, {x + 6, 162}, {x, 176}), Color::White());
    p.Fill(Shape::Triangle({x + 2, 192}, {x + 14, 192}, {x + 8, 180}), Color::White().WithAlpha(0.9f));
  }
  // A crown marks the boss apart from everything else.
  const Shape crown = Shape::Polygon({{92, 76}, {96, 44}, {112, 62}, {128, 34}, {144, 62}, {160, 44}, {164, 76}});
  p.Fill(crown.Grown(3), kInk);
  p.Fill(crown, Paint::Linear({0, 34}, {0, 76}, Color::Rgb(0xfff09a), Color::Rgb(0xe0a000)));
  for (glm::vec2 gem : {glm::vec2{112, 66}, {128, 58}, {144, 66}}) p.Fill(Shape::Circle(gem, 4.5f), Color::Rgb(0x3ad6ff));
  return p;
}

// The turret's shapes; `metal` and `trim` switch between the idle and the hit look.
SpritePainter TurretPainter(Color metal, Color trim) {
  // Both looks share this canvas and these shapes, so swapping one sprite for the other changes
  // colours without moving the turret.
  SpritePainter p(128, 160);
  p.Fill(Shape::Ellipse({64, 150}, {58, 9}), Color::Black().WithAlpha(0.4f), 6);
  const Shape base = Shape::Polygon({{20, 150}, {108, 150}, {96, 92}, {32, 92}});
  p.Fill(base.Grown(2.5f), kInk);
  p.Fill(base, Paint::Linear({0, 92}, {0, 150}, Tint(metal, 0.15f), Shade(metal, 0.55f)));
  p.Fill(Shape::Rect({26, 128}, {102, 134}), trim);
  p.Fill(Shape::RoundedRect({46, 72}, {82, 96}, 6), Shade(metal, 0.6f));
  // The dome's centre is also the sprite's pivot. If it moves from y = 53, the 107 in Turret and
  // TurretHit must change too.
  const Shape dome = Shape::Circle({64, 53}, 33);
  p.Fill(dome.Grown(2.5f), kInk);
  p.Fill(dome, Lit({64, 53}, 33, metal));
  p.Stroke(Shape::Circle({64, 53}, 24), 3, trim);
  p.Fill(Shape::Circle({64, 53}, 9), Shade(metal, 0.35f));
  p.Glow({64, 53}, 9, trim.WithAlpha(0.9f), 1.5f);
  return p;
}

}  // namespace

// Both the look and the size are settled here: the canvas height divided by size is the number of
// pixels per world unit. A bat of size 1.6 gets 128 / 1.6 = 80, so its 128 pixels stand 1.6 units
// tall.
engine::SpriteRef Enemy(EnemyLook look, Color body, float size) {
  // A zero or negative size becomes 0.01, which keeps the divisions below finite and positive.
  size = std::max(size, 0.01f);
  switch (look) {
    case EnemyLook::Bat: return Bat(body).Build("enemy_bat", {0.5f, 0.5f}, kPixels / size);
    case EnemyLook::Slime: return Slime(body).Build("enemy_slime", {0.5f, 0.5f}, kPixels / size);
    case EnemyLook::Beetle: return Beetle(body).Build("enemy_beetle", {0.5f, 0.5f}, kPixels / size);
    case EnemyLook::Ghost: return Ghost(body).Build("enemy_ghost", {0.5f, 0.5f}, kPixels / size);
    case EnemyLook::Eye: return Eye(body).Build("enemy_eye", {0.5f, 0.5f}, kPixels / size);
    // For size 6 the pivot is 0.5 / 6 = 0.083 of the height, which puts the middle 3 - 0.5 = 2.5
    // units above it. At size 1 or less the pivot stops at the middle.
    case EnemyLook::Demon: {
      // The demon's position is half a unit above its lowest pixel; its middle is the turret's raised aim.
      return Demon(body).Build("enemy_demon", {0.5f, std::min(0.5f / size, 0.5f)}, kBossPixels / size);
    }
  }
  // Reached only for a value outside the listed looks; the caller then gets a null sprite.
  return nullptr;
}

// The width is that of the whole picture. The ellipse takes 108 of the 128 pixels, which leaves 10
// on either side for its soft edge.
engine::SpriteRef Shadow(float width) {
  return SpritePainter(128, 40)
      .Fill(Shape::Ellipse({64, 20}, {54, 12}), Color::Black().WithAlpha(0.45f), 10)
      .Build("enemy_shadow", {0.5f, 0.5f}, 128 / std::max(width, 0.01f));
}

engine::SpriteRef Turret() {
  // The pivot is the dome's middle, 107 of 160 pixels up.
  return TurretPainter(Color::Rgb(0x8fa3c0), Color::Rgb(0xff4fd8)).Build("turret", {0.5f, 107.f / 160.f});
}

// Its pivot must equal Turret's, or the gun would jump during the flash.
engine::SpriteRef TurretHit() {
  return TurretPainter(Color::Rgb(0xf4f4f4), Color::Rgb(0xffffff)).Build("turret_hit", {0.5f, 107.f / 160.f});
}

engine::SpriteRef AimMarker() {
  SpritePainter p(128, 128);
  const Color pink = Color::Rgb(0xff4fd8);
  p.Stroke(Shape::Circle({64, 64}, 52), 7, kInk.WithAlpha(0.6f));
  p.Stroke(Shape::Circle({64, 64}, 50), 4, pink);
  for (glm::vec2 d : {glm::vec2{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
    // Each tick crosses the ring, running from 38 to 62 pixels out from the centre: the upper one
    // goes from (64, 26) to (64, 2).
    const glm::vec2 a = glm::vec2(64) + d * 38.f, b = glm::vec2(64) + d * 62.f;
    p.Fill(Shape::Capsule(a, b, 9), kInk.WithAlpha(0.6f));
    p.Fill(Shape::Capsule(a, b, 5), Color::Rgb(0xfff06a));
  }
  return p.Build("aim_marker", {0.5f, 0.5f}, 128 / 1.7f);
}

engine::SpriteRef BombMark() {
  SpritePainter p(128, 128);
  const Color red = Color::Rgb(0xff2b2b);
  p.Fill(Shape::Circle({64, 64}, 58), red.WithAlpha(0.18f));
  p.Stroke(Shape::Circle({64, 64}, 58), 6, red);
  p.Stroke(Shape::Circle({64, 64}, 30), 5, red);
  p.Fill(Shape::Capsule({64, 4}, {64, 124}, 5), red);
  p.Fill(Shape::Capsule({4, 64}, {124, 64}, 5), red);
  // The picture is 2.2 units across, which makes the 116 pixel outer ring about 2 units wide.
  return p.Build("bomb_mark", {0.5f, 0.5f}, 128 / 2.2f);
}

// The size is a divisor and must be above zero. At size 8 a unit is 32 pixels, so the outer ring's
// radius of 112 is 3.5 units.
engine::SpriteRef BossAura(float size) {
  SpritePainter p(256, 256);
  const Color red = Color::Rgb(0xff2b3c);
  p.Glow({128, 128}, 128, red.WithAlpha(0.55f));
  p.Stroke(Shape::Circle({128, 128}, 112), 10, Color::Rgb(0xff7a5a).WithAlpha(0.85f));
  p.Stroke(Shape::Circle({128, 128}, 92), 4, Color::Rgb(0xffd0a0).WithAlpha(0.7f));
  return p.Build("boss_aura", {0.5f, 0.5f}, 256 / size);
}

engine::SpriteRef PickupCoin() {
  // At 200 pixels per unit the 64 pixel picture with its glow is 0.32 units wide, and the disc
  // alone 48 / 200 = 0.24.
  return SpritePainter(64, 64)
      .Glow({32, 32}, 32, Color::Rgb(0xffe27a).WithAlpha(0.5f))
      .Fill(Shape::Circle({32, 32}, 24), Paint::Radial({26, 24}, 30, Color::Rgb(0xfff0a8), Color::Rgb(0xd99a00)))
      .Stroke(Shape::Circle({32, 32}, 24), 3, Color::Rgb(0x8a5a00))
      .Fill(Shape::Star({32, 32}, 12, 5.5f), Color::Rgb(0xfff8d8))
      .Build("pickup_coin", {0.5f, 0.5f}, 200);
}

}  // namespace game::battle_art
