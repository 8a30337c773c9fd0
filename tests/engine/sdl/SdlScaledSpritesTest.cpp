// The software renderer's resampled sprites: what changes every frame is drawn but never kept, what stays is kept,
// and the kept copies never pass their fixed caps however long the game runs.
#include "engine/backend/sdl/SdlScaledSprites.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/render/SpritePainter.h"

namespace engine {
namespace {

constexpr Color kClear = Color::Rgb(0x000000);

DrawQuad Quad(const SpriteRef& sprite, glm::vec2 at, glm::vec2 size, Color tint) {
  return DrawQuad{{at, at + glm::vec2(size.x, 0), at + size, at + glm::vec2(0, size.y)}, sprite, tint};
}

class SdlScaledSpritesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(screen.ok()) << screen.error(); }
  size_t kept() { return screen.drawer().scaledSpriteCount(); }
  size_t keptPixels() { return screen.drawer().scaledSpritePixels(); }

  OffscreenRenderer screen{200, 120};
  SpriteRef dot = SpritePainter::SoftDot(32);
};

TEST_F(SdlScaledSpritesTest, ACopyIsKeptOnlyOnceItIsAskedForAgainInTheNextFrame) {
  DrawList list;
  list.Add(Quad(dot, {10, 10}, {20, 20}, Color::White()));
  screen.Draw(list, kClear);
  EXPECT_EQ(kept(), 0u) << "drawn once: made, drawn and freed with the frame";
  const std::vector<uint32_t> first = screen.Pixels();
  screen.Draw(list, kClear);
  EXPECT_EQ(kept(), 1u);
  EXPECT_EQ(screen.Pixels(), first) << "a kept copy draws the same pixels as a frame-only one";
  screen.Draw(list, kClear);
  EXPECT_EQ(kept(), 1u);
}

TEST_F(SdlScaledSpritesTest, TintsThatChangeEveryFrameNeverFillTheCache) {
  // Fades of a third of a second, one after the other: the same picture at the same size in a new colour every
  // frame.
  for (int frame = 0; frame < 300; ++frame) {
    DrawList list;
    list.Add(Quad(dot, {10, 10}, {24, 24}, Color::Rgb(0xffcc66).WithAlpha(1 - float(frame % 20) / 20)));
    screen.Draw(list, kClear);
  }
  EXPECT_EQ(kept(), 0u);
}

TEST_F(SdlScaledSpritesTest, ParticlesKeepOneUntintedCopyPerSizeAndLookAsIfTintedInTheCopy) {
  // Particles growing and fading: only their sizes are kept, however many colours they pass through.
  for (int frame = 0; frame < 200; ++frame) {
    DrawList list;
    for (int i = 0; i < 40; ++i) {
      DrawQuad quad = Quad(dot, {float(i % 10) * 20, float(i / 10) * 30}, glm::vec2(4 + float((frame + i) % 12)),
                           Color::Lerp(Color::Rgb(0xffe082), Color::Rgb(0xff4000).WithAlpha(0), float(frame) / 200));
      quad.tintChangesEveryFrame = true;
      list.Add(quad);
    }
    screen.Draw(list, kClear);
  }
  EXPECT_LE(kept(), 12u);

  // Tinted as drawn or tinted in the copy: the same picture, give or take rounding.
  const Color tint = Color::Rgb(0x40c0ff).WithAlpha(0.7f);
  DrawList baked, live;
  baked.Add(Quad(dot, {20, 20}, {40, 40}, tint));
  DrawQuad particle = Quad(dot, {20, 20}, {40, 40}, tint);
  particle.tintChangesEveryFrame = true;
  live.Add(particle);
  screen.Draw(baked, kClear);
  const std::vector<uint32_t> expected = screen.Pixels();
  screen.Draw(live, kClear);
  const std::vector<uint32_t> got = screen.Pixels();
  ASSERT_EQ(got.size(), expected.size());
  int ink = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    ink += expected[i] != 0x000000ffu;
    for (int shift : {24, 16, 8})
      ASSERT_LE(std::abs(int((got[i] >> shift) & 0xff) - int((expected[i] >> shift) & 0xff)), 3) << "pixel " << i;
  }
  EXPECT_GT(ink, 400);
}

TEST_F(SdlScaledSpritesTest, KeptCopiesStayUnderTheirCapsOnTexturesAndPixels) {
  struct Case {
    const char* what;
    glm::vec2 smallest;
    int sizes;
  };
  for (const Case& c : {Case{"many small sizes", {4, 4}, 1300}, Case{"large sizes", {120, 100}, 160}}) {
    SCOPED_TRACE(c.what);
    OffscreenRenderer fresh(400, 400);
    ASSERT_TRUE(fresh.ok()) << fresh.error();
    // Each size in two frames running, so every one of them would be kept.
    for (int i = 0; i < c.sizes; ++i) {
      DrawList list;
      list.Add(Quad(dot, {0, 0}, c.smallest + glm::vec2(float(i % 40), float(i / 40)), Color::White()));
      fresh.Draw(list, kClear);
      fresh.Draw(list, kClear);
      ASSERT_LE(fresh.drawer().scaledSpriteCount(), SdlScaledSprites::kMostTextures);
      ASSERT_LE(fresh.drawer().scaledSpritePixels(), SdlScaledSprites::kMostPixels);
    }
    EXPECT_GT(fresh.drawer().scaledSpriteCount(), 1u);
  }
}

}  // namespace
}  // namespace engine
