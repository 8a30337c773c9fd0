/*
 * Paints small sprites and checks single pixels, sampled at pixel centres, for coverage,
 * gradients, compositing and erasing. A SpritePainter collects fills, strokes and layers in call
 * order, and Build hands out a sprite whose pixels are painted only when first read; a later test
 * holds it to giving the same bytes whichever thread reads them and whenever the painter was
 * peeked at. SpriteCache sits on top and keeps one sprite per name.
 */
#include "engine/render/SpritePainter.h"

#include <functional>
#include <thread>
#include <vector>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include "engine/render/SpriteCache.h"

namespace engine {
namespace {

constexpr Color kInk = Color::Rgb(0x3366cc);

struct ShapeCase {
  const char* name;
  std::function<Shape(glm::vec2 centre)> make;
};

class PainterShapes : public ::testing::TestWithParam<ShapeCase> {};

// Runs for each shape of the suite below. Every shape must cover the centre of the canvas and stay
// clear of its four corners, so a new case has to be sized to fit 64 x 64.
TEST_P(PainterShapes, InkAtTheCentreAndClearCorners) {
  SpritePainter painter(64, 64);
  painter.Fill(GetParam().make(painter.center()), kInk);
  const SpriteRef sprite = painter.Build(GetParam().name);
  ASSERT_EQ(sprite->width(), 64);
  // Pixels are stored row by row as RRGGBBAA, so (32, 32) is at 32 * 64 + 32 = 2080 and the low
  // byte is alpha.
  const auto& px = sprite->pixels();
  EXPECT_EQ(px[32 * 64 + 32], 0x3366ccffu);
  for (size_t corner : {size_t(0), size_t(63), size_t(63 * 64), size_t(64 * 64 - 1)})
    EXPECT_EQ(px[corner] & 0xff, 0u) << "corner " << corner;
}

INSTANTIATE_TEST_SUITE_P(
    EveryShape, PainterShapes,
    ::testing::Values(
        ShapeCase{"circle", [](glm::vec2 c) { return Shape::Circle(c, 24); }},
        ShapeCase{"roundedRect", [](glm::vec2 c) { return Shape::RoundedRect(c - 28.f, c + 28.f, 12); }},
        ShapeCase{"ellipse", [](glm::vec2 c) { return Shape::Ellipse(c, {28, 14}); }},
        ShapeCase{"triangle", [](glm::vec2 c) { return Shape::Triangle(c + glm::vec2(0, -26), c + glm::vec2(24, 20),
                                                                       c + glm::vec2(-24, 20)); }},
        ShapeCase{"hexagon", [](glm::vec2 c) { return Shape::Hexagon(c, 28); }},
        ShapeCase{"diamond", [](glm::vec2 c) { return Shape::Diamond(c, {20, 28}); }},
        ShapeCase{"star", [](glm::vec2 c) { return Shape::Star(c, 30, 12); }},
        ShapeCase{"arrow", [](glm::vec2 c) { return Shape::Arrow(c + glm::vec2(0, 24), c + glm::vec2(0, -26), 10, 30,
                                                                 18); }},
        ShapeCase{"capsule", [](glm::vec2 c) { return Shape::Capsule(c - 16.f, c + 16.f, 12); }},
        ShapeCase{"union", [](glm::vec2 c) { return Shape::Circle(c - 10.f, 8).Union(Shape::Circle(c, 6)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpritePainter, EdgesAreAntiAliased) {
  SpritePainter painter(64, 64);
  // The edge runs through the middle of pixel column 40 (centre x = 40.5).
  painter.Fill(Shape::Rect({0, 0}, {40.5f, 64}), kInk);
  EXPECT_FLOAT_EQ(painter.Pixel(39, 10).a, 1);
  EXPECT_NEAR(painter.Pixel(40, 10).a, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(painter.Pixel(41, 10).a, 0);
}

TEST(SpritePainter, RingAndStrokeLeaveTheMiddleOpen) {
  SpritePainter ring(64, 64);
  ring.Fill(Shape::Ring(ring.center(), 30, 6), kInk);
  EXPECT_EQ(ring.Pixel(32, 32).a, 0);
  EXPECT_EQ(ring.Pixel(32, 4).a, 1);  // 28 px above the centre: inside the band 24..30

  SpritePainter panel(80, 40);
  const Shape box = Shape::RoundedRect({0, 0}, {80, 40}, 8);
  panel.Fill(box, Color::White()).Stroke(box, 3, Color::Black());
  EXPECT_EQ(panel.Pixel(40, 20), Color::White());
  // The centre of this pixel is 1.5 px inside the edge. A 3 px stroke centred on the edge would
  // end right there and come out half covered, so full black means the stroke lies inside the
  // shape.
  EXPECT_EQ(panel.Pixel(40, 1), Color::Black());
  EXPECT_EQ(panel.Pixel(0, 0).a, 0);  // the rounded corner is cut
}

TEST(SpritePainter, GradientsRunBetweenTheirColours) {
  const Color a = Color::Rgb(0xff0000), b = Color::Rgb(0x0000ff);
  SpritePainter linear(100, 10);
  linear.FillAll(Paint::Linear({0, 0}, {100, 0}, a, b));
  // Pixel 0 is sampled at 0.5 of 100, so red is 1 - 0.005 = 0.995; pixel 49 at 49.5 gives 0.505.
  EXPECT_NEAR(linear.Pixel(0, 5).r, 0.995f, 1e-3f);
  EXPECT_NEAR(linear.Pixel(49, 5).r, 0.505f, 1e-3f);
  EXPECT_NEAR(linear.Pixel(99, 5).b, 0.995f, 1e-3f);

  SpritePainter radial(64, 64);
  radial.Fill(Shape::Circle({32, 32}, 32), Paint::Radial({32, 32}, 32, Color::White(), Color::Black()));
  EXPECT_GT(radial.Pixel(32, 32).r, 0.97f);
  // About 29.5 px from the centre of a radius of 32, so 92% of the way to black.
  EXPECT_LT(radial.Pixel(32, 2).r, 0.1f);
}

TEST(SpritePainter, LayersCompositeOverAndGlowFadesOut) {
  SpritePainter painter(64, 64);
  painter.Fill(Shape::Circle({32, 32}, 30), Color::Rgb(0xff0000))
      .Fill(Shape::Circle({32, 32}, 30), Color::Rgb(0x0000ff).WithAlpha(0.5f));
  const Color mixed = painter.Pixel(32, 32);
  EXPECT_NEAR(mixed.r, 0.5f, 1e-4f);
  EXPECT_NEAR(mixed.b, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(mixed.a, 1);

  const SpriteRef dot = SpritePainter::SoftDot(32);
  // Row 16, columns 16 and 1: the middle of the dot and a pixel close to its left edge.
  const uint32_t centre = dot->pixels()[16 * 32 + 16], rim = dot->pixels()[16 * 32 + 1];
  EXPECT_GT(centre & 0xff, 200u);
  EXPECT_LT(rim & 0xff, 10u);
  EXPECT_EQ(dot->pixels()[0] & 0xff, 0u);

  SpritePainter holed(32, 32);
  holed.FillAll(Color::White()).Erase(Shape::Circle({16, 16}, 8));
  EXPECT_EQ(holed.Pixel(16, 16).a, 0);
  EXPECT_EQ(holed.Pixel(1, 1).a, 1);
}

TEST(SpritePainter, PaintsOnFirstUseTheSamePixelsInAnyOrderAndOnAnyThread) {
  int evaluated = 0;
  // A circle of radius 12 that counts its evaluations; the two corners are the box around it.
  const Shape counted([&](glm::vec2 p) { return ++evaluated, glm::length(p - glm::vec2(16)) - 12; }, {4, 4}, {28, 28});
  auto recipe = [&](SpritePainter& painter) -> SpritePainter& {
    // badge is gone once recipe returns, before a pixel is painted, so Layer must keep the badge's
    // contents itself.
    SpritePainter badge(12, 12);
    badge.Fill(Shape::Star({6, 6}, 6, 3), Color::Rgb(0xffd54a));
    return painter.Shadow(counted, {0, 2}, 3, Color::Black().WithAlpha(0.4f))
        .Fill(counted, Paint::Radial({12, 12}, 20, Color::Rgb(0xff8a80), Color::Rgb(0xb71c1c)))
        .Erase(Shape::Circle({16, 16}, 3))
        .Layer(badge, {18, 2})
        .Glow({10, 10}, 6, Color::White(), 2);
  };
  SpritePainter lazy(32, 32);
  const SpriteRef sprite = recipe(lazy).Build("badge");
  EXPECT_EQ(evaluated, 0) << "nothing is painted before a pixel is asked for";
  EXPECT_EQ(sprite->width(), 32);

  // Read from another thread, as a painting worker would.
  std::vector<uint32_t> fromThread;
  // join makes the thread's writes to evaluated and fromThread visible here, so neither needs a
  // lock.
  std::thread([&] { fromThread = sprite->pixels(); }).join();
  EXPECT_GT(evaluated, 0);
  const int afterFirst = evaluated;
  EXPECT_EQ(sprite->pixels(), fromThread);
  EXPECT_EQ(evaluated, afterFirst) << "painted once";

  // A painter read half-way, then finished, gives the same sprite as one read only at the end.
  SpritePainter peeked(32, 32);
  peeked.Shadow(counted, {0, 2}, 3, Color::Black().WithAlpha(0.4f));
  // Asking for a pixel forces the shadow to be painted now, while more layers are still to come.
  EXPECT_EQ(peeked.Pixel(0, 0).a, 0);
  SpritePainter badge(12, 12);
  badge.Fill(Shape::Star({6, 6}, 6, 3), Color::Rgb(0xffd54a));
  peeked.Fill(counted, Paint::Radial({12, 12}, 20, Color::Rgb(0xff8a80), Color::Rgb(0xb71c1c)))
      .Erase(Shape::Circle({16, 16}, 3))
      .Layer(badge, {18, 2})
      .Glow({10, 10}, 6, Color::White(), 2);
  EXPECT_EQ(peeked.Build("badge")->pixels(), fromThread);
  // Column 16 of row 16 lies in the erased circle; column 8 of that row lies outside it but inside
  // the filled one.
  EXPECT_NE(fromThread[16 * 32 + 16] & 0xff, 0xffu) << "the hole was cut";
  EXPECT_EQ(fromThread[16 * 32 + 8] & 0xff, 0xffu);
}

TEST(SpriteCache, PaintsOncePerName) {
  SpriteCache cache;
  int painted = 0;
  auto paint = [&] {
    ++painted;
    return SpritePainter(4, 4).FillAll(Color::White()).Build("tile");
  };
  const SpriteRef first = cache.Get("tile", paint);
  EXPECT_EQ(cache.Get("tile", paint), first);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(cache.Find("tile"), first);
  EXPECT_EQ(cache.Find("other"), nullptr);
  // A null sprite is returned but not stored, so the size stays at 1.
  EXPECT_EQ(cache.Get("broken", [] { return SpriteRef(); }), nullptr);
  EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace engine
