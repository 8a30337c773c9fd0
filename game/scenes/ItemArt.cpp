/*
 * Paints the item icons in code, along with the badges and borders laid over them. Picture asks
 * the world's sprite library for an icon by name and, when it is not there yet, paints a copy of
 * the level's frame, then the figure, then the sparkles. Blank frames are kept in the ItemArt
 * object, while finished sprites stay in the library and outlive it. Figures change at certain
 * levels, so an item's worth shows in its shape and colours as well as in its frame. The badges
 * and borders need only a world and use no stored frame.
 */
#include "game/scenes/ItemArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpritePainter.h"

namespace game {

namespace {

using engine::Color;
using engine::Paint;
using engine::Shape;
using engine::SpritePainter;
using glm::vec2;

// Side of the square canvas in pixels. The shapes below are written in fixed coordinates for 128,
// so changing this alone would leave them off centre.
constexpr int kSize = 128;
constexpr vec2 kCentre{64, 64};

// Each name needs its branch in ItemArt::Picture; without one the icon would be a bare frame.
constexpr std::array<std::string_view, 6> kPictures{"sword", "heart", "bomb", "potion", "cross", "shield"};

// The frame of each level, so the level reads from the colour before the number: steel, green, blue, purple,
// gold, red, pink, cyan, white gold, a dark frame with a gold rim, then prism and sun for the highest caps.
struct Tier {
  // Colours as 0xRRGGBB: top and bottom are the ends of the frame's gradient, rim is its outline
  // and glow.
  uint32_t top, bottom, rim;
};
constexpr std::array<Tier, 12> kTiers{{
    {0x7d8ca3, 0x414c5e, 0xb5c0cf},
    {0x46c777, 0x1d7442, 0x9df5bd},
    {0x4a93ff, 0x1c4aa6, 0xa8ceff},
    {0xa46bff, 0x5326ad, 0xd8bdff},
    {0xffb640, 0xbd620d, 0xffe49a},
    {0xff5c5c, 0x9e1b1b, 0xffb7b7},
    {0xff63d6, 0x9a1783, 0xffc1f0},
    {0x43e9ff, 0x0d86a8, 0xc2faff},
    {0xfff3bf, 0xcf9a27, 0xffffff},
    {0x3b2466, 0x0b0618, 0xffd447},
    {0x3ff0d0, 0x6a2bd8, 0xffffff},
    {0xffe15a, 0xd8261c, 0xfffbe0},
}};

// Out-of-range levels take the nearest tier: 0 gives the first, 12 gives index 11, and 13 or more
// stays there.
const Tier& TierOf(int level) { return kTiers[size_t(std::clamp(level, 1, int(kTiers.size())) - 1)]; }

Color Light(const Tier& t) { return Color::Rgb(t.rim); }

// Turns an offset from the centre and returns a canvas position. With y pointing down, positive
// degrees turn clockwise: {0, -50} at 45 degrees lands near (99.4, 28.6), up and to the right.
vec2 Turn(vec2 p, float degrees) {
  const float a = degrees * 3.14159265f / 180.f;
  const float c = std::cos(a), s = std::sin(a);
  return {kCentre.x + p.x * c - p.y * s, kCentre.y + p.x * s + p.y * c};
}

// Points are offsets from the canvas centre, given in order around the outline.
Shape TurnedPolygon(std::initializer_list<vec2> points, float degrees) {
  std::vector<vec2> turned;
  for (vec2 p : points) turned.push_back(Turn(p, degrees));
  return Shape::Polygon(std::move(turned));
}

// Paints from back to front: shadow, gold rim for a usable item, body, outline, gloss and glow.
// The outline grows by 0.45 a level, from 3.45 at level 1 to 8.4 at level 12, and stays there
// above that.
void PaintFrame(SpritePainter& p, int level, bool usable) {
  const Tier& tier = TierOf(level);
  // A usable item's body is drawn smaller to leave a band of 7 for the gold rim, which starts at 2
  // while the body starts at 9.
  const float inset = usable ? 9.f : 6.f;
  const Shape outer = Shape::RoundedRect({inset, inset}, {kSize - inset, kSize - inset}, 22);
  p.Shadow(outer, {0, 3}, 5, Color::Black().WithAlpha(0.45f));
  // Comes before the body, which covers all but the edge of this fill.
  if (usable) {
    const Shape rim = Shape::RoundedRect({2, 2}, {kSize - 2.f, kSize - 2.f}, 27);
    p.Fill(rim, Paint::Linear({0, 0}, {0, kSize}, Color::Rgb(0xfff27a), Color::Rgb(0xf2a900)));
  }
  p.Fill(outer, Paint::Linear({0, inset}, {0, kSize - inset}, Color::Rgb(tier.top), Color::Rgb(tier.bottom)));
  // A thicker rim as the level rises.
  p.Stroke(outer, 3.f + float(std::min(level, int(kTiers.size()))) * 0.45f, Light(tier));
  p.Fill(Shape::Ellipse({64, 36}, {46, 22}), Color::White().WithAlpha(0.13f), 6);
  // Belongs to the frame, so it stays behind the figure painted later.
  if (level >= 3) p.Glow(kCentre, 50, Light(tier).WithAlpha(0.45f), 1.6f);
}

// Marks high levels with small stars near the corners, clear of the middle of the figure.
void Sparkles(SpritePainter& p, int level) {
  if (level < 6) return;
  const std::array<vec2, 3> spots{{{24, 24}, {104, 30}, {100, 102}}};
  // One star at level 6, two at 7, and three from 8 on, which is as many as there are spots.
  const int count = std::min(3, level - 5);
  for (int i = 0; i < count; ++i) {
    p.Glow(spots[size_t(i)], 10, Color::White().WithAlpha(0.8f));
    p.Fill(Shape::Star(spots[size_t(i)], 8, 2.2f, 4), Color::White());
  }
}

// Laid out upright around the centre, with the tip at -50 and the pommel at 47; each point then
// goes through the same 45 degree turn, so the parts stay aligned.
void Sword(SpritePainter& p, int level) {
  // Steel, then bright steel, gold, crimson and a blade of light.
  static constexpr std::array<std::array<uint32_t, 2>, 5> kBlades{
      {{0xe6ecf3, 0x8b97a8}, {0xf4f8ff, 0x8fb4e8}, {0xfff3b0, 0xd39a22}, {0xffd9de, 0xe0304f}, {0xffffff, 0x6ff0ff}}};
  // Each blade colour serves two levels: 1 and 2 give index 0, 5 gives (5 - 1) / 2 = 2, and 9 and
  // 10 give 4. Higher levels keep the last blade.
  const auto& blade = kBlades[size_t(std::min(4, (std::clamp(level, 1, 10) - 1) / 2))];
  const float angle = 45;
  const Shape bladeShape = TurnedPolygon({{0, -50}, {10, -37}, {10, 16}, {-10, 16}, {-10, -37}}, angle);
  p.Shadow(bladeShape, {2, 3}, 3, Color::Black().WithAlpha(0.4f));
  // The ends of the gradient are turned as well, so the shading runs across the blade and not
  // across the canvas.
  p.Fill(bladeShape, Paint::Linear(Turn({-10, 0}, angle), Turn({10, 0}, angle), Color::Rgb(blade[0]),
                                   Color::Rgb(blade[1])));
  p.Fill(Shape::Capsule(Turn({0, -36}, angle), Turn({0, 10}, angle), 3), Color::Rgb(blade[1]).WithAlpha(0.8f));
  // The guard and pommel share this colour, which brightens at level 5.
  const Color gold = level >= 5 ? Color::Rgb(0xffd447) : Color::Rgb(0xc99a3b);
  // Painted after the blade to cover its flat foot, which ends at 16.
  p.Fill(Shape::Capsule(Turn({-23, 19.5f}, angle), Turn({23, 19.5f}, angle), 9), gold);
  p.Fill(Shape::Capsule(Turn({0, 26}, angle), Turn({0, 41}, angle), 10), Color::Rgb(0x6b4020));
  p.Fill(Shape::Circle(Turn({0, 47}, angle), 7), gold);
  // A red gem in the middle of the guard, from level 4.
  if (level >= 4) p.Fill(Shape::Circle(Turn({0, 19.5f}, angle), 4.5f), Color::Rgb(0xff3355));
}

void Heart(SpritePainter& p, int level) {
  // Joined into one shape first, so the shadow, gradient and outline follow the whole heart and
  // show no seams between the two circles and the triangle.
  const Shape heart = Shape::Circle({48, 54}, 20)
                          .Union(Shape::Circle({80, 54}, 20))
                          .Union(Shape::Triangle({30, 62}, {98, 62}, {64, 100}));
  const Color top = level >= 5 ? Color::Rgb(0xff6b8a) : Color::Rgb(0xff5c74);
  const Color bottom = level >= 5 ? Color::Rgb(0xb0002a) : Color::Rgb(0xd21f3c);
  p.Shadow(heart, {2, 3}, 3, Color::Black().WithAlpha(0.4f));
  p.Fill(heart, Paint::Linear({0, 34}, {0, 100}, top, bottom));
  // The gold outline comes at level 5, together with the changed colours above.
  if (level >= 5) p.Stroke(heart, 3, Color::Rgb(0xffd447));
  p.Fill(Shape::Ellipse({46, 50}, {8, 6}), Color::White().WithAlpha(0.7f), 3);
  // The sparkle inside the heart starts at level 3.
  if (level >= 3) p.Fill(Shape::Star({64, 68}, 11, 4.5f, 4), Color::White().WithAlpha(0.85f));
}

void Bomb(SpritePainter& p, int level) {
  static constexpr std::array<std::array<uint32_t, 2>, 3> kBodies{
      {{0x55586a, 0x121218}, {0xb0303a, 0x3a070c}, {0x9a4dff, 0x250a4f}}};
  // One body for each of levels 1 to 3; higher levels keep the third.
  const auto& body = kBodies[size_t(std::clamp(level, 1, 3) - 1)];
  const Shape ball = Shape::Circle({60, 72}, 31);
  p.Shadow(ball, {2, 3}, 3, Color::Black().WithAlpha(0.45f));
  // The light's centre is up and to the left of the ball's centre at (60, 72), which makes the
  // ball look round.
  p.Fill(ball, Paint::Radial({50, 60}, 40, Color::Rgb(body[0]), Color::Rgb(body[1])));
  // A turn of 0 only moves the points from centre offsets to canvas positions: {10, -34} becomes
  // (74, 30).
  p.Fill(TurnedPolygon({{10, -34}, {22, -22}, {14, -14}, {2, -26}}, 0), Color::Rgb(0x8a8f9e));
  p.Fill(Shape::Capsule({84, 38}, {96, 24}, 5), Color::Rgb(0x9a6a3a));
  // Glow and star share the point just past the end of the fuse; the glow goes first so the star
  // stays sharp on top.
  p.Glow({98, 22}, 18, Color::Rgb(0xffb020).WithAlpha(0.9f));
  p.Fill(Shape::Star({98, 22}, 12, 4.5f, 6), Color::Rgb(0xfff26a));
  p.Fill(Shape::Ellipse({48, 60}, {9, 6}), Color::White().WithAlpha(0.45f), 3);
}

void Potion(SpritePainter& p, int level) {
  static constexpr std::array<std::array<uint32_t, 2>, 3> kLiquids{
      {{0x6ff0ff, 0x1a8fd0}, {0xffe45c, 0xe08a00}, {0xff7ae0, 0xa01ad0}}};
  // Only the liquid changes with the level, and from level 3 on it stays the same.
  const auto& liquid = kLiquids[size_t(std::clamp(level, 1, 3) - 1)];
  const Shape bulb = Shape::Circle({64, 78}, 30);
  const Shape neck = Shape::RoundedRect({55, 26}, {73, 54}, 4);
  p.Shadow(bulb.Union(neck), {2, 3}, 3, Color::Black().WithAlpha(0.4f));
  p.Fill(bulb.Union(neck), Color::Rgb(0xe8f6ff).WithAlpha(0.45f));
  // Cutting the circle with a rectangle that starts at y 66 gives the liquid a flat surface. Its
  // radius of 26 inside the bulb's 30 leaves a rim of glass.
  p.Fill(Shape::Circle({64, 78}, 26).Intersection(Shape::Rect({30, 66}, {98, 110})),
         Paint::Linear({0, 66}, {0, 104}, Color::Rgb(liquid[0]), Color::Rgb(liquid[1])));
  // Drawn over the liquid, so the outline of bulb and neck stays whole.
  p.Stroke(bulb.Union(neck), 3, Color::White().WithAlpha(0.85f));
  p.Fill(Shape::RoundedRect({52, 16}, {76, 28}, 3), Color::Rgb(0x9a6a3a));
  // The lightning of attack speed.
  p.Fill(Shape::Polygon({{68, 68}, {56, 84}, {64, 84}, {59, 98}, {74, 80}, {66, 80}}), Color::White());
  p.Fill(Shape::Ellipse({52, 70}, {5, 8}), Color::White().WithAlpha(0.5f), 3);
}

void Cross(SpritePainter& p, int level) {
  const Shape disc = Shape::Circle(kCentre, 38);
  p.Shadow(disc, {2, 3}, 3, Color::Black().WithAlpha(0.4f));
  const Color top = level >= 3 ? Color::Rgb(0x7dffb0) : Color::Rgb(0x5ee88f);
  p.Fill(disc, Paint::Linear({0, 26}, {0, 102}, top, Color::Rgb(0x118a4a)));
  // No ring at level 1, a pale one at level 2 and a gold one from level 3.
  if (level >= 2) p.Stroke(disc, 3, Color::Rgb(level >= 3 ? 0xffd447 : 0xd8ffe6));
  // Two bars, each 22 wide and 52 long, both centred on (64, 64); change them together to keep the
  // cross even.
  const Shape cross = Shape::RoundedRect({53, 38}, {75, 90}, 5).Union(Shape::RoundedRect({38, 53}, {90, 75}, 5));
  p.Fill(cross, Color::White());
  p.Fill(Shape::Ellipse({50, 44}, {10, 6}), Color::White().WithAlpha(0.35f), 3);
}

// One switch at level 4 changes the body, outline and star together; lower levels all look alike.
void ShieldIcon(SpritePainter& p, int level) {
  const Shape shield = Shape::Polygon({{64, 18}, {98, 30}, {95, 70}, {64, 106}, {33, 70}, {30, 30}});
  const bool ready = level >= 4;  // the one that stops the boss's laser
  p.Shadow(shield, {2, 3}, 3, Color::Black().WithAlpha(0.45f));
  p.Fill(shield, Paint::Linear({0, 18}, {0, 106}, Color::Rgb(ready ? 0xfff1a0 : 0xd6e6ff),
                               Color::Rgb(ready ? 0xd08a10 : 0x5a7bb8)));
  p.Stroke(shield, 4, Color::Rgb(ready ? 0xffffff : 0xf0f6ff));
  // Covers the right half only, from the middle line at x 64, so the shield seems to have a ridge.
  p.Fill(Shape::Polygon({{64, 30}, {88, 38}, {86, 68}, {64, 94}}), Color::White().WithAlpha(0.18f));
  p.Fill(Shape::Star({64, 60}, 15, 6.5f, 5), Color::Rgb(ready ? 0xff6a00 : 0x2f5fb0));
}

// The paint function is for a name the library does not hold yet, so a name must stand for one
// fixed look.
engine::SpriteRef Cached(engine::World& world, const std::string& name, const std::function<engine::SpriteRef()>& paint) {
  return engine::RenderSystem::Of(world).sprites().Get(name, paint);
}

}  // namespace

std::span<const std::string_view> ItemArt::PictureNames() { return kPictures; }

bool ItemArt::IsPicture(std::string_view name) {
  return std::find(kPictures.begin(), kPictures.end(), name) != kPictures.end();
}

// Returns the blank frame for a tier, painting it on first use. The key holds the clamped level,
// so levels from 12 up share one frame, which looks the same for all of them.
const SpritePainter& ItemArt::Frame(int level, bool usable) {
  const auto key = std::make_pair(std::clamp(level, 1, int(kTiers.size())), usable);
  auto it = frames_.find(key);
  if (it == frames_.end()) {
    SpritePainter p(kSize, kSize);
    // Levels above the table need no care here, as PaintFrame limits both the colours and the
    // outline width itself.
    PaintFrame(p, level, usable);
    it = frames_.emplace(key, std::move(p)).first;
  }
  return it->second;
}

// The name holds the picture and the real level, as in "item_sword_3", but not the usable flag, so
// callers should pass the same flag for a picture each time.
engine::SpriteRef ItemArt::Picture(std::string_view picture, int level, bool usable) {
  const std::string name = "item_" + std::string(picture) + "_" + std::to_string(level);
  // Captures the arguments by reference, so it may run only during this call.
  return Cached(world_, name, [&] {
    // A copy on purpose: painting on the frame itself would leave this figure on each later icon
    // of the same tier.
    SpritePainter p = Frame(level, usable);
    if (picture == "sword") Sword(p, level);
    else if (picture == "heart") Heart(p, level);
    else if (picture == "bomb") Bomb(p, level);
    else if (picture == "potion") Potion(p, level);
    else if (picture == "cross") Cross(p, level);
    else if (picture == "shield") ShieldIcon(p, level);
    // Comes last, so the stars lie over both frame and figure.
    Sparkles(p, level);
    return p.Build(name);
  });
}

// A gold pill, wider than it is high. The name given to Build must match the one it is cached
// under, here and in the painters below.
engine::SpriteRef ItemArt::MaxBadge(engine::World& world) {
  return Cached(world, "item_maxBadge", [] {
    return SpritePainter(96, 40)
        .Shadow(Shape::RoundedRect({3, 4}, {93, 38}, 12), {0, 2}, 3, Color::Black().WithAlpha(0.5f))
        .Fill(Shape::RoundedRect({3, 3}, {93, 36}, 12),
              Paint::Linear({0, 3}, {0, 36}, Color::Rgb(0xffe36b), Color::Rgb(0xe08a00)))
        .Stroke(Shape::RoundedRect({3, 3}, {93, 36}, 12), 2.5f, Color::Rgb(0xfff8d0))
        .Build("item_maxBadge");
  });
}

engine::SpriteRef ItemArt::LevelBadge(engine::World& world) {
  return Cached(world, "item_levelBadge", [] {
    // The circle's radius of 21 in a 48 pixel square leaves 3 pixels on each side for the outline.
    return SpritePainter(48, 48)
        .Fill(Shape::Circle({24, 24}, 21), Color::Rgb(0x0b1320).WithAlpha(0.85f))
        .Stroke(Shape::Circle({24, 24}, 21), 2.5f, Color::White().WithAlpha(0.85f))
        .Build("item_levelBadge");
  });
}

// Painted at the icon's own size with an empty middle, so it can be laid over an icon without
// hiding the figure.
engine::SpriteRef ItemArt::NiceBorder(engine::World& world) {
  return Cached(world, "item_niceBorder", [] {
    // The inset of 5 leaves room for the soft band and the line to spread outwards without being
    // cut off at the edge.
    const Shape ring = Shape::RoundedRect({5, 5}, {kSize - 5.f, kSize - 5.f}, 24);
    return SpritePainter(kSize, kSize)
        .Fill(ring.Border(9), Color::Rgb(0xffd447).WithAlpha(0.35f), 5)
        .Stroke(ring, 4, Paint::Linear({0, 0}, {kSize, kSize}, Color::Rgb(0xfff6c0), Color::Rgb(0xffa800)))
        .Build("item_niceBorder");
  });
}

// Built like the border above but in green, with a wider band and a thicker line, so the two can
// be told apart at a glance.
engine::SpriteRef ItemArt::MergeHint(engine::World& world) {
  return Cached(world, "item_mergeHint", [] {
    const Shape ring = Shape::RoundedRect({6, 6}, {kSize - 6.f, kSize - 6.f}, 26);
    return SpritePainter(kSize, kSize)
        .Fill(ring.Border(12), Color::Rgb(0x5dff8f).WithAlpha(0.4f), 8)
        .Stroke(ring, 5, Color::Rgb(0xb6ffcc))
        .Build("item_mergeHint");
  });
}

}  // namespace game
