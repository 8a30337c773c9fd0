/*
 * Paints the merge board's pictures with SpritePainter and hands them out as shared sprites. A
 * sized picture builds a cache key from its reference size and whatever else changes its look, and
 * Cached paints it only when the world's sprite store asks for that name. The painting then works
 * in sprite pixels, not reference units, so radii and line widths are given at the reduced scale.
 * Icons have a fixed pixel size and a fixed name, and the caller's box decides how large they
 * appear.
 */
#include "game/scenes/BoardArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpritePainter.h"

namespace game::board_art {

namespace {

using engine::Color;
using engine::Paint;
using engine::Shape;
using engine::SpritePainter;
using glm::vec2;

// Sprite pixels per reference unit for most panels: a 1000 x 480 field is painted at 500 x 240, so
// a corner radius of 16 here shows as 32 units.
constexpr float kHalf = 0.5f;

// The key must hold everything that changes the picture, or two different pictures would share one
// sprite. The size is cut to whole units, and an extra of 0 adds no suffix: a 1000 x 480 field
// gives "board_field_1000x480".
std::string Key(const char* what, vec2 size, uint32_t extra = 0) {
  std::string key = std::string("board_") + what + "_" + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
  if (extra) {
    key += '_';  // appended: "_" + text draws a false -Wrestrict from GCC 12's optimiser
    key += std::to_string(extra);
  }
  return key;
}

// The inner lambda holds name and paint by reference, so it may only run during this Get call and
// must not be stored for later.
engine::SpriteRef Cached(engine::World& world, const std::string& name,
                         const std::function<engine::SpriteRef(const std::string&)>& paint) {
  return engine::RenderSystem::Of(world).sprites().Get(name, [&] { return paint(name); });
}

// Sprite pixels for a reference size painted at `scale`.
vec2 Pixels(vec2 size, float scale) { return {std::max(1.f, std::round(size.x * scale)), std::max(1.f, std::round(size.y * scale))}; }

uint32_t Packed(Color c) { return c.Packed(); }

}  // namespace

engine::SpriteRef Field(engine::World& world, vec2 size, bool full) {
  return Cached(world, Key(full ? "fieldFull" : "field", size), [size, full](const std::string& name) {
    const vec2 px = Pixels(size, kHalf);
    SpritePainter p(int(px.x), int(px.y));
    const Color top = Color::Rgb(full ? 0x5a1e2a : 0x1d3f7a);
    const Color bottom = Color::Rgb(full ? 0x2e0c14 : 0x102448);
    const Color line = Color::Rgb(full ? 0xff7a8a : 0x6fa8ff);
    const Shape body = Shape::RoundedRect({0, 0}, px, 16);
    // A plain field: items lie wherever there is room, so no cells claim a grid they do not keep to.
    p.Fill(body, Paint::Linear({0, 0}, {0, px.y}, top, bottom));
    p.Stroke(body, 3, line.WithAlpha(0.8f));
    // The dark inner line is inset by 3 pixels and its radius is 16 - 3 = 13, which keeps its
    // corners concentric with the body's.
    p.Stroke(Shape::RoundedRect({3, 3}, px - 3.f, 13), 1.5f, Color::Black().WithAlpha(0.35f));
    return p.Build(name);
  });
}

engine::SpriteRef BossField(engine::World& world, vec2 size) {
  return Cached(world, Key("bossField", size), [size](const std::string& name) {
    const vec2 px = Pixels(size, kHalf);
    SpritePainter p(int(px.x), int(px.y));
    const Shape body = Shape::RoundedRect({0, 0}, px, 16);
    // The gradient reaches 0.6 of the width from the centre. For a 500 x 240 sprite that is 300
    // pixels, while a corner lies about 277 away, so the darkest colour is approached but not
    // quite reached.
    p.Fill(body, Paint::Radial(px * 0.5f, px.x * 0.6f, Color::Rgb(0x7a1f2b), Color::Rgb(0x2a0810)));
    p.Stroke(body, 4, Color::Rgb(0xff4a5a));
    return p.Build(name);
  });
}

engine::SpriteRef SlotBar(engine::World& world, vec2 size) {
  return Cached(world, Key("slotBar", size), [size](const std::string& name) {
    const vec2 px = Pixels(size, kHalf);
    SpritePainter p(int(px.x), int(px.y));
    const Shape body = Shape::RoundedRect({0, 0}, px, 14);
    p.Fill(body, Paint::Linear({0, 0}, {0, px.y}, Color::Rgb(0x263a5e), Color::Rgb(0x18263f)));
    p.Stroke(body, 2, Color::Rgb(0x3f5a88));
    return p.Build(name);
  });
}

engine::SpriteRef Button(engine::World& world, vec2 size, Color top, Color bottom) {
  // Both colours go into the key. Multiplying one by 31 before the XOR keeps a swapped pair from
  // giving the same number as a plain XOR would; unsigned overflow simply wraps.
  return Cached(world, Key("button", size, Packed(top) ^ (Packed(bottom) * 31)), [=](const std::string& name) {
    const vec2 px = Pixels(size, kHalf);
    SpritePainter p(int(px.x), int(px.y));
    // The lip is the strip of darker base left showing under the face. A 300 x 180 button is
    // painted 150 x 90 and gets 6.3 pixels; a 46 x 46 one is 23 pixels high, where 7% would be
    // 1.6, so the minimum of 3 applies.
    const float lip = std::max(3.f, px.y * 0.07f);
    const float radius = std::min(px.x, px.y) * 0.22f;
    const Shape base = Shape::RoundedRect({0, lip}, px, radius);
    const Shape face = Shape::RoundedRect({0, 0}, {px.x, px.y - lip}, radius);
    p.Fill(base, Color::Lerp(bottom, Color::Black(), 0.45f));
    p.Fill(face, Paint::Linear({0, 0}, {0, px.y - lip}, top, bottom));
    // A pale sheen over the upper third, painted after the face and before its outline so that the
    // outline stays crisp on top.
    p.Fill(Shape::RoundedRect({px.x * 0.08f, 2}, {px.x * 0.92f, px.y * 0.34f}, radius * 0.8f),
           Color::White().WithAlpha(0.22f), 2);
    p.Stroke(face, 1.5f, Color::White().WithAlpha(0.35f));
    return p.Build(name);
  });
}

engine::SpriteRef Pill(engine::World& world, vec2 size) {
  return Cached(world, Key("pill", size), [size](const std::string& name) {
    const vec2 px = Pixels(size, kHalf);
    SpritePainter p(int(px.x), int(px.y));
    // A radius of half the height makes the ends full semicircles, provided the pill is at least
    // as wide as it is high.
    const Shape body = Shape::RoundedRect({0, 0}, px, px.y * 0.5f);
    p.Fill(body, Color::Rgb(0x0b1320).WithAlpha(0.78f));
    p.Stroke(body, 1.5f, Color::White().WithAlpha(0.18f));
    return p.Build(name);
  });
}

engine::SpriteRef InfoPanel(engine::World& world, vec2 size) {
  return Cached(world, Key("infoPanel", size), [size](const std::string& name) {
    const vec2 px = Pixels(size, kHalf);
    SpritePainter p(int(px.x), int(px.y));
    // The body is inset by 2 pixels to leave a margin inside the sprite for the shadow, which is
    // drawn first and 2 pixels lower.
    const Shape body = Shape::RoundedRect({2, 2}, px - 2.f, 12);
    p.Shadow(body, {0, 2}, 3, Color::Black().WithAlpha(0.5f));
    p.Fill(body, Paint::Linear({0, 0}, {0, px.y}, Color::Rgb(0x23365c).WithAlpha(0.97f),
                               Color::Rgb(0x101a2e).WithAlpha(0.97f)));
    p.Stroke(body, 2, Color::Rgb(0x8fb6ff));
    return p.Build(name);
  });
}

engine::SpriteRef Banner(engine::World& world, vec2 size, Color top, Color bottom) {
  return Cached(world, Key("banner", size, Packed(top) ^ (Packed(bottom) * 31)), [=](const std::string& name) {
    const vec2 px = Pixels(size, kHalf);
    SpritePainter p(int(px.x), int(px.y));
    const Shape body = Shape::RoundedRect({3, 3}, px - 3.f, px.y * 0.3f);
    p.Shadow(body, {0, 3}, 4, Color::Black().WithAlpha(0.5f));
    p.Fill(body, Paint::Linear({0, 0}, {0, px.y}, top, bottom));
    p.Stroke(body, 2.5f, Color::White().WithAlpha(0.7f));
    return p.Build(name);
  });
}

engine::SpriteRef UseHint(engine::World& world, vec2 size) {
  return Cached(world, Key("useHint", size), [size](const std::string& name) {
    // Painted at a quarter of the reference size instead of half: 1080 x 880 becomes 270 x 220, so
    // a line width of 2 shows as 8 units.
    const vec2 px = Pixels(size, 0.25f);
    SpritePainter p(int(px.x), int(px.y));
    const Shape body = Shape::RoundedRect({2, 2}, px - 2.f, 10);
    p.Fill(body, Color::Rgb(0x2ecc71).WithAlpha(0.16f));
    p.Stroke(body, 2, Color::Rgb(0x7dffb0).WithAlpha(0.75f));
    return p.Build(name);
  });
}

engine::SpriteRef ReloadIcon(engine::World& world) {
  return Cached(world, "board_reloadIcon", [](const std::string& name) {
    const Color ink = Color::Rgb(0x3a2600);
    // The rectangle cuts the ring's upper right quarter away, and the triangle sits at the open
    // end as the head of a clockwise arrow.
    return SpritePainter(64, 64)
        .Fill(Shape::Ring({32, 32}, 22, 6).Minus(Shape::Rect({32, 4}, {60, 30})), ink)
        .Fill(Shape::Triangle({30, 2}, {30, 22}, {46, 12}), ink)
        .Build(name);
  });
}

engine::SpriteRef ArrangeIcon(engine::World& world) {
  return Cached(world, "board_arrangeIcon", [](const std::string& name) {
    SpritePainter p(64, 64);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        // Tiles of 15 pixels at a step of 18 leave gaps of 3; the last one ends at 6 + 36 + 15 =
        // 57 of 64.
        const vec2 min{6.f + c * 18, 6.f + r * 18};
        p.Fill(Shape::RoundedRect(min, min + vec2(15, 15), 4), Color::White());
      }
    return p.Build(name);
  });
}

engine::SpriteRef AutoMergeIcon(engine::World& world) {
  return Cached(world, "board_autoMergeIcon", [](const std::string& name) {
    const Color ink = Color::White();
    // Removing the middle band splits the ring into an upper and a lower arc. The left arrowhead
    // points down and the right one up, so the two arcs read as a cycle around the star.
    return SpritePainter(64, 64)
        .Fill(Shape::Ring({32, 32}, 24, 6).Minus(Shape::Rect({0, 26}, {64, 38})), ink)
        .Fill(Shape::Triangle({2, 28}, {20, 28}, {11, 40}), ink)
        .Fill(Shape::Triangle({44, 36}, {62, 36}, {53, 24}), ink)
        .Fill(Shape::Star({32, 32}, 9, 3.5f, 4), Color::Rgb(0xfff26a))
        .Build(name);
  });
}

engine::SpriteRef PlusIcon(engine::World& world) {
  return Cached(world, "board_plusIcon", [](const std::string& name) {
    const Shape disc = Shape::Circle({48, 48}, 44);
    // The gradient's centre lies up and left of the disc's centre at (48, 48), which makes the
    // disc look lit from that side.
    return SpritePainter(96, 96)
        .Fill(disc, Paint::Radial({40, 36}, 56, Color::Rgb(0x7dffb0), Color::Rgb(0x1a9a55)))
        .Stroke(disc, 3, Color::White().WithAlpha(0.9f))
        .Fill(Shape::RoundedRect({42, 22}, {54, 74}, 4).Union(Shape::RoundedRect({22, 42}, {74, 54}, 4)),
              Color::White())
        .Build(name);
  });
}

engine::SpriteRef LockIcon(engine::World& world) {
  return Cached(world, "board_lockIcon", [](const std::string& name) {
    const Shape body = Shape::RoundedRect({14, 42}, {82, 90}, 10);
    // Order matters: the light stroke of 8 over the dark one of 15 leaves a 3.5 pixel outline on
    // both sides, and the body painted afterwards hides the lower part of the circle, so only a
    // shackle remains.
    return SpritePainter(96, 96)
        .Stroke(Shape::Circle({48, 38}, 20), 15, Color::Rgb(0x1a2233))
        .Stroke(Shape::Circle({48, 38}, 20), 8, Color::Rgb(0xc9d4e8))
        .Fill(body.Grown(3), Color::Rgb(0x1a2233))
        .Fill(body, Paint::Linear({0, 42}, {0, 90}, Color::Rgb(0xffd54a), Color::Rgb(0xc98a00)))
        .Fill(Shape::Circle({48, 62}, 7), Color::Rgb(0x3a2600))
        .Fill(Shape::RoundedRect({45, 62}, {51, 78}, 3), Color::Rgb(0x3a2600))
        .Build(name);
  });
}

}  // namespace game::board_art
