/*
 * Renders draw lists into a 200 x 120 off-screen picture and checks what comes back. A test
 * typically fills a DrawList with quads or labels, draws it over a clear colour and then reads
 * pixels, counts ink in a region or compares saved PNG files. Plain quads that cover whole pixels
 * are checked for exact colours, while text is judged only by where its ink lies and roughly how
 * much there is, since glyph shapes depend on the font.
 */
#include "engine/backend/sdl/OffscreenRenderer.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/render/SpritePainter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr Color kClear = Color::Rgb(0x102030);
// kClear in the RRGGBBAA form that Pixels returns, fully opaque; the two constants have to change
// together, or InkIn counts the background as ink.
constexpr uint32_t kClearPixel = 0x102030ffu;

// Ink inside a rectangle: pixels that differ from the clear colour.
int InkIn(const std::vector<uint32_t>& px, int width, int x0, int y0, int x1, int y1) {
  // x1 and y1 are exclusive, so neighbouring regions can share a border without counting a pixel
  // twice.
  int ink = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ink += px[size_t(y * width + x)] != kClearPixel;
  return ink;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

DrawText Label(std::string text, glm::vec2 topLeft, glm::vec2 size, float px) {
  DrawText t;
  t.text = std::move(text);
  t.box = {topLeft, topLeft + glm::vec2(size.x, 0), topLeft + size, topLeft + glm::vec2(0, size.y)};
  t.pixelSize = px;
  t.color = Color::White();
  return t;
}

class OffscreenRendererTest : public ::testing::Test {
 protected:
  // Built anew for each test. Creation can fail, which is why every test first asserts ok() and
  // shows the error.
  OffscreenRenderer screen{200, 120};
};

TEST_F(OffscreenRendererTest, SolidQuadCoversExactlyItsPixels) {
  ASSERT_TRUE(screen.ok()) << screen.error();
  DrawList list;
  list.Rect({20, 10}, {30, 40}, Color::Rgb(0xff0000));
  screen.Draw(list, kClear);
  const auto px = screen.Pixels();
  ASSERT_EQ(px.size(), 200u * 120u);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 200; ++x) {
      // Rect takes a corner and a size: 20 + 30 and 10 + 40 both end at 50, which is no longer
      // covered.
      const bool inside = x >= 20 && x < 50 && y >= 10 && y < 50;
      ASSERT_EQ(px[size_t(y * 200 + x)], inside ? 0xff0000ffu : kClearPixel) << x << "," << y;
    }
}

TEST_F(OffscreenRendererTest, SpritesBlendWithStraightAlphaAndTint) {
  ASSERT_TRUE(screen.ok()) << screen.error();
  const SpriteRef white = SpritePainter(8, 8).FillAll(Color::White()).Build("white");
  const SpriteRef half = SpritePainter(8, 8).FillAll(Color::White().WithAlpha(0.5f)).Build("half");
  DrawList list;
  list.Add(DrawQuad{{glm::vec2(0, 0), {40, 0}, {40, 40}, {0, 40}}, white, Color::Rgb(0x00ff00)});
  list.Add(DrawQuad{{glm::vec2(100, 0), {140, 0}, {140, 40}, {100, 40}}, half, Color::Rgb(0xffffff)});
  screen.Draw(list, Color::Black());
  EXPECT_EQ(screen.PixelAt(20, 20), 0x00ff00ffu);
  const uint32_t mixed = screen.PixelAt(120, 20);
  // Half-transparent white over black gives about 128. Multiplying the colour by alpha twice would
  // give about 64.
  EXPECT_NEAR(int(mixed >> 24), 128, 2);
  EXPECT_EQ(screen.PixelAt(70, 20), 0x000000ffu);
}

TEST_F(OffscreenRendererTest, MirroredAndTurnedQuadsShowTheSpriteTheRightWayRound) {
  ASSERT_TRUE(screen.ok()) << screen.error();
  const SpriteRef halves = SpritePainter(20, 10)
                               .Fill(Shape::Rect({0, 0}, {10, 10}), Color::Rgb(0xff0000))
                               .Fill(Shape::Rect({10, 0}, {20, 10}), Color::Rgb(0x0000ff))
                               .Build("halves");
  DrawList list;
  list.Add(DrawQuad{{glm::vec2(0, 0), {40, 0}, {40, 20}, {0, 20}}, halves, Color::White()});
  DrawQuad swapped{{glm::vec2(0, 30), {40, 30}, {40, 50}, {0, 50}}, halves, Color::White()};
  // The second and third quads are mirrored in two ways: here by swapping u, below by listing the
  // corners from the right.
  std::swap(swapped.uv0.x, swapped.uv1.x);
  list.Add(swapped);
  list.Add(DrawQuad{{glm::vec2(40, 60), {0, 60}, {0, 80}, {40, 80}}, halves, Color::White()});
  // A diamond: the quad turned 45 degrees about (150, 60).
  list.Add(DrawQuad{{glm::vec2(150, 30), {180, 60}, {150, 90}, {120, 60}}, nullptr, Color::Rgb(0x00ff00)});
  screen.Draw(list, kClear);
  const auto px = screen.Pixels();
  auto at = [&](int x, int y) { return px[size_t(y * 200 + x)]; };
  EXPECT_EQ(at(5, 10), 0xff0000ffu);
  EXPECT_EQ(at(35, 10), 0x0000ffffu);
  EXPECT_EQ(at(5, 40), 0x0000ffffu);
  EXPECT_EQ(at(35, 40), 0xff0000ffu);
  EXPECT_EQ(at(5, 70), 0x0000ffffu);
  EXPECT_EQ(at(35, 70), 0xff0000ffu);
  EXPECT_EQ(at(150, 60), 0x00ff00ffu);
  // (123, 33) is 27 + 27 = 54 away from the centre counted along the axes, beyond the diamond's
  // 30.
  EXPECT_EQ(at(123, 33), kClearPixel);  // the corners of its bounding box stay clear
  EXPECT_EQ(at(177, 87), kClearPixel);
}

TEST_F(OffscreenRendererTest, ShrunkSpritesAverageTheirTexels) {
  ASSERT_TRUE(screen.ok()) << screen.error();
  // One-pixel stripes, black and white, drawn at a quarter size: grey, not a random pick of stripes.
  SpritePainter stripes(64, 64);
  for (int x = 0; x < 64; x += 2) stripes.Fill(Shape::Rect({float(x), 0}, {float(x + 1), 64}), Color::White());
  SpritePainter base(64, 64);
  base.FillAll(Color::Black()).Layer(stripes);
  DrawList list;
  list.Add(DrawQuad{{glm::vec2(0, 0), {16, 0}, {16, 16}, {0, 16}}, base.Build("stripes"), Color::White()});
  screen.Draw(list, kClear);
  // Each screen pixel covers 4 x 4 texels, two black and two white columns, so the mean is near
  // 128; a single texel would read 0 or 255.
  const uint32_t grey = screen.PixelAt(8, 8);
  EXPECT_NEAR(int(grey >> 24), 128, 12);
}

TEST_F(OffscreenRendererTest, KoreanAndSymbolLabelsHaveInkInsideTheirBox) {
  ASSERT_TRUE(screen.ok()) << screen.error();
  DrawList list;
  list.Add(Label("한글", {0, 0}, {100, 60}, 32));
  list.Add(Label("▲▼★", {100, 0}, {100, 60}, 28));
  screen.Draw(list, kClear);
  const auto px = screen.Pixels();
  EXPECT_GT(InkIn(px, 200, 0, 0, 100, 60), 150);
  EXPECT_GT(InkIn(px, 200, 100, 0, 200, 60), 150);
  EXPECT_EQ(InkIn(px, 200, 0, 60, 200, 120), 0);
  // Centred: as much ink left of the box's middle as right of it, give or take the glyph shapes.
  const int left = InkIn(px, 200, 0, 0, 50, 60), right = InkIn(px, 200, 50, 0, 100, 60);
  EXPECT_NEAR(double(left) / double(left + right), 0.5, 0.15);
}

TEST_F(OffscreenRendererTest, AlignmentPutsTheTextAtTheBoxEdges) {
  ASSERT_TRUE(screen.ok()) << screen.error();
  DrawList list;
  DrawText left = Label("AB", {0, 0}, {200, 60}, 24);
  left.hAlign = HAlign::Left;
  left.vAlign = VAlign::Top;
  DrawText right = Label("AB", {0, 60}, {200, 60}, 24);
  right.hAlign = HAlign::Right;
  right.vAlign = VAlign::Bottom;
  list.Add(left);
  list.Add(right);
  screen.Draw(list, kClear);
  const auto px = screen.Pixels();
  // The first label hugs the top-left of the upper half and the second the bottom-right of the
  // lower half; the empty regions rule out centred text.
  EXPECT_GT(InkIn(px, 200, 0, 0, 40, 30), 20);
  EXPECT_EQ(InkIn(px, 200, 60, 0, 200, 60), 0);
  EXPECT_GT(InkIn(px, 200, 160, 90, 200, 120), 20);
  EXPECT_EQ(InkIn(px, 200, 0, 60, 140, 120), 0);
}

TEST_F(OffscreenRendererTest, WrappedTextStaysWithinTheBoxWidth) {
  ASSERT_TRUE(screen.ok()) << screen.error();
  DrawList list;
  // Ten syllables of about 20 px each need some 200 px, twice the box, so the text must break into
  // lines.
  DrawText t = Label("합성 아이템 공격력 증가", {50, 0}, {100, 120}, 20);
  t.wrap = true;
  list.Add(t);
  screen.Draw(list, kClear);
  const auto px = screen.Pixels();
  EXPECT_GT(InkIn(px, 200, 50, 0, 150, 120), 200);
  EXPECT_EQ(InkIn(px, 200, 0, 0, 50, 120) + InkIn(px, 200, 150, 0, 200, 120), 0);
}

TEST_F(OffscreenRendererTest, ASquashedBoxSquashesItsTextInsteadOfRewrapping) {
  ASSERT_TRUE(screen.ok()) << screen.error();
  DrawList list;
  // A card half way through its flip: 100 wide laid out, 30 wide on screen.
  DrawText t = Label("한글", {85, 0}, {30, 60}, 32);
  // layoutSize is what the text is laid out in, the box is what it is stretched onto: 30 / 100
  // narrows the glyphs to 0.3 of their width.
  t.layoutSize = {100, 60};
  list.Add(t);
  screen.Draw(list, kClear);
  const auto px = screen.Pixels();
  EXPECT_GT(InkIn(px, 200, 85, 0, 115, 60), 40);
  // Columns 84 and 115 are left out, which allows one pixel of smoothing at each side.
  EXPECT_EQ(InkIn(px, 200, 0, 0, 84, 120) + InkIn(px, 200, 116, 0, 200, 120), 0);
}

TEST_F(OffscreenRendererTest, SameFrameSameBytes) {
  ASSERT_TRUE(screen.ok()) << screen.error();
  // The process id keeps test runs side by side out of each other's files. The folder is not
  // created here, so SavePng has to do it.
  const fs::path dir = fs::temp_directory_path() / ("md_offscreen_" + std::to_string(::getpid()));
  const SpriteRef coin = SpritePainter(32, 32)
                             .Fill(Shape::Circle({16, 16}, 14), Paint::Radial({12, 12}, 20, Color::Rgb(0xffe27a),
                                                                             Color::Rgb(0xd99a00)))
                             .Build("coin");
  auto render = [&](const fs::path& file) {
    // A fresh renderer per file, so nothing cached by the first picture can hide a difference in
    // the second.
    OffscreenRenderer r(200, 120);
    DrawList list;
    list.Rect({10, 10}, {50, 20}, Color::Rgb(0xff0000));
    list.Add(DrawQuad{{glm::vec2(70, 20), {110, 10}, {120, 50}, {80, 60}}, coin, Color::White()});
    list.Add(Label("한글 ★ 123", {0, 60}, {200, 60}, 26));
    r.Draw(list, kClear);
    std::string error;
    EXPECT_TRUE(r.SavePng(file, &error)) << error;
  };
  render(dir / "a.png");
  render(dir / "b.png");
  const std::string a = ReadFile(dir / "a.png"), b = ReadFile(dir / "b.png");
  EXPECT_GT(a.size(), 100u);
  EXPECT_EQ(a.substr(1, 3), "PNG");
  // Compared with == so that a failure doesn't print two whole binary files.
  EXPECT_TRUE(a == b) << "two renders of one frame differ";
  fs::remove_all(dir);
}

TEST_F(OffscreenRendererTest, EverNewTextsKeepTheTextCacheUnderItsCaps) {
  ASSERT_TRUE(screen.ok()) << screen.error();
  // A gold counter and damage numbers: a new text nearly every frame, some of them large.
  for (int frame = 0; frame < 700; ++frame) {
    DrawList list;
    list.Add(Label("골드 " + std::to_string(1000 + frame * 7), {0, 0}, {200, 40}, 20));
    // Every tenth number is drawn at 72 px, so the pixel cap is put to work as well as the count
    // cap.
    list.Add(Label(std::to_string(frame), {0, 40}, {200, 80}, frame % 10 == 0 ? 72.f : 16.f));
    screen.Draw(list, kClear);
    ASSERT_LE(screen.drawer().textTextureCount(), 512u);
    ASSERT_LE(screen.drawer().textTexturePixels(), SdlTextCache::kMostPixels);
  }
  // By now 1400 different texts have gone by. Emptying the cache on each frame would meet the caps
  // but leave only a couple of textures.
  EXPECT_GT(screen.drawer().textTextureCount(), 100u) << "what fits is still kept";
}

TEST_F(OffscreenRendererTest, UnwritablePathIsAClearError) {
  ASSERT_TRUE(screen.ok()) << screen.error();
  screen.Draw({}, kClear);
  std::string error;
  // /proc is the kernel's own file system on Linux, where no folder can be made, not even by root.
  EXPECT_FALSE(screen.SavePng("/proc/no/such/dir/shot.png", &error));
  EXPECT_NE(error.find("/proc/no/such/dir/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
