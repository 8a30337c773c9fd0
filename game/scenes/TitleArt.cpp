#include "game/scenes/TitleArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpritePainter.h"

namespace game::title_art {

namespace {

using engine::Color;
using engine::Paint;
using engine::Shape;
using engine::SpritePainter;
using glm::vec2;

engine::SpriteRef Cached(engine::World& world, const std::string& name, const std::function<engine::SpriteRef()>& paint) {
  return engine::RenderSystem::Of(world).sprites().Get(name, paint);
}

// A fixed scatter, so every run shows the same sky.
float Scatter(int i, int salt) {
  // A 32-bit integer mix, so neighbouring stars are not lined up.
  uint32_t h = uint32_t(i) * 0x9e3779b9u ^ uint32_t(salt) * 0x85ebca6bu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return float(h & 0xffffff) / float(0xffffff);
}

}  // namespace

engine::SpriteRef Backdrop(engine::World& world, vec2 size) {
  const std::string name = "title_backdrop_" + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
  return Cached(world, name, [size, &name] {
    const vec2 px{std::max(1.f, std::round(size.x * 0.5f)), std::max(1.f, std::round(size.y * 0.5f))};
    SpritePainter p(int(px.x), int(px.y));
    const float horizon = px.y * 0.47f;
    p.FillAll(Paint::Linear({0, 0}, {0, px.y}, {{0, Color::Rgb(0x050a16)},
                                                {0.45f, Color::Rgb(0x15264a)},
                                                {0.48f, Color::Rgb(0x1d2f52)},
                                                {1, Color::Rgb(0x0b1320)}}));
    // Stars in the upper sky, a few brighter ones among them.
    for (int i = 0; i < 90; ++i) {
      const vec2 at{Scatter(i, 1) * px.x, Scatter(i, 2) * horizon * 0.95f};
      const float bright = Scatter(i, 3);
      p.Fill(Shape::Circle(at, 0.6f + bright * 1.4f), Color::White().WithAlpha(0.25f + 0.6f * bright));
    }
    // The glow where the enemies come from.
    p.Glow({px.x * 0.5f, horizon}, px.x * 0.55f, Color::Rgb(0xff3b6b).WithAlpha(0.35f));
    p.Glow({px.x * 0.5f, horizon}, px.x * 0.25f, Color::Rgb(0xffb347).WithAlpha(0.35f));
    // The lane: rails running to the horizon and cross lines closing up with the distance, as on the battle field.
    const vec2 vanish{px.x * 0.5f, horizon};
    const Color rail = Color::Rgb(0x5ad1ff);
    for (int i = -5; i <= 5; ++i) {
      const vec2 foot{px.x * 0.5f + float(i) * px.x * 0.16f, px.y};
      const vec2 far = vanish + (foot - vanish) * 0.04f;
      const float alpha = i == -5 || i == 5 ? 0.7f : 0.28f;
      p.Fill(Shape::Capsule(far, foot, i == -5 || i == 5 ? 2.5f : 1.5f), rail.WithAlpha(alpha));
    }
    for (int k = 1; k <= 9; ++k) {
      const float t = std::pow(float(k) / 9.f, 2.2f);  // near lines further apart
      const float y = horizon + (px.y - horizon) * t;
      const float half = px.x * 0.8f * t + px.x * 0.032f;
      const Color line = k == 6 ? Color::Rgb(0xff4d6d) : Color::Rgb(0x9b59ff);
      p.Fill(Shape::Capsule({px.x * 0.5f - half, y}, {px.x * 0.5f + half, y}, k == 6 ? 2.5f : 1.5f),
             line.WithAlpha(0.25f + 0.4f * t));
    }
    // Darker at the bottom, where the button and its hint stand.
    p.Fill(Shape::Rect({0, px.y * 0.72f}, px),
           Paint::Linear({0, px.y * 0.72f}, {0, px.y}, Color::Rgb(0x0b1320).WithAlpha(0),
                         Color::Rgb(0x0b1320).WithAlpha(0.85f)));
    return p.Build(name);
  });
}

engine::SpriteRef LoadingRing(engine::World& world) {
  return Cached(world, "title_loadingRing", [] {
    SpritePainter p(96, 96);
    const vec2 c{48, 48};
    p.Fill(Shape::Ring(c, 40, 8), Color::White().WithAlpha(0.18f));
    // A quarter of the ring lit, fading along its length.
    for (int i = 0; i < 12; ++i) {
      const float a0 = float(i) * 0.14f, a1 = a0 + 0.16f;
      const vec2 from = c + 36.f * vec2(std::cos(a0), std::sin(a0));
      const vec2 to = c + 36.f * vec2(std::cos(a1), std::sin(a1));
      p.Fill(Shape::Capsule(from, to, 8), Color::Rgb(0x5ad1ff).WithAlpha(0.2f + 0.8f * float(i) / 11.f));
    }
    return p.Build("title_loadingRing");
  });
}

engine::SpriteRef LogoGlow(engine::World& world) {
  return Cached(world, "title_logoGlow", [] {
    // Round here; the image stretches it into the logo's wide oval.
    SpritePainter p(128, 128);
    p.Glow({64, 64}, 62, Color::Rgb(0x5ad1ff).WithAlpha(0.4f));
    return p.Build("title_logoGlow");
  });
}

}  // namespace game::title_art
