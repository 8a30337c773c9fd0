/*
 * Turns a list of noted drawing steps into pixels. The public layer calls append closures through
 * Then, and PaintPending runs them in the order added once Pixel, Packed or LayerNow needs
 * colours. Steps add colour through Blend, while erasing scales alpha directly. The closures hold
 * copies of their arguments, so a caller's shape, paint or painter may be gone by the time
 * painting happens.
 */
#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {
// The ramp is centred on the outline, where coverage is 0.5. With feather 4 it runs from 1 at two
// pixels inside to 0 at two pixels outside.
float EdgeCoverage(float distance, float feather) { return std::clamp(0.5f - distance / feather, 0.f, 1.f); }
}  // namespace

SpritePainter::SpritePainter(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  assert(width > 0 && height > 0);
}

void SpritePainter::PaintPending() const {
  // Allocated only once, so layers added after a read are painted over the pixels already there.
  // The steps index this buffer directly and need it sized first.
  if (pixels_.empty()) pixels_.assign(size_t(width_) * size_t(height_), Color::Clear());
  if (pending_.empty()) return;
  // Painting only ever changes the pixels, which are this painter's cache of its layers.
  auto& self = const_cast<SpritePainter&>(*this);
  std::vector<Step> steps = std::move(pending_);
  pending_.clear();
  for (const Step& step : steps) step(self);
}

SpritePainter& SpritePainter::Then(Step step) {
  pending_.push_back(std::move(step));
  return *this;
}

// The pixel must lie inside the sprite; callers clip first. Half-covered white over opaque black
// gives a = 0.5, keep = 0.5, out = 1 and so mid grey.
void SpritePainter::Blend(int x, int y, Color src, float coverage) {
  const float a = src.a * coverage;
  // Also keeps the division by `out` below away from zero when both source and destination are
  // transparent.
  if (a <= 0) return;
  Color& dst = pixels_[size_t(y) * size_t(width_) + size_t(x)];
  // Straight alpha "over": weigh each colour by how much of it shows.
  const float keep = dst.a * (1 - a);
  const float out = a + keep;
  dst = {(src.r * a + dst.r * keep) / out, (src.g * a + dst.g * keep) / out, (src.b * a + dst.b * keep) / out, out};
}

template <typename CoverageAt>
void SpritePainter::ForEachPixelIn(glm::vec2 min, glm::vec2 max, CoverageAt&& coverageAt, const Paint& paint) {
  // Clips the box to the sprite, with x1 and y1 exclusive: a max.x of 10.2 gives x1 = 12 in a wide
  // enough sprite, so column 11 is the last one visited.
  const int x0 = std::max(0, int(std::floor(min.x))), y0 = std::max(0, int(std::floor(min.y)));
  const int x1 = std::min(width_, int(std::ceil(max.x)) + 1), y1 = std::min(height_, int(std::ceil(max.y)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Sample at the pixel's centre.
      const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
      const float coverage = coverageAt(p);
      if (coverage > 0) Blend(x, y, paint.At(p), coverage);
    }
}

SpritePainter& SpritePainter::Fill(const Shape& shape, const Paint& paint, float feather) {
  return Then([shape, paint, feather](SpritePainter& p) { p.FillNow(shape, paint, feather); });
}

void SpritePainter::FillNow(const Shape& shape, const Paint& paint, float feather) {
  // A feather of zero would divide by zero in EdgeCoverage; this floor gives a practically hard
  // edge instead.
  feather = std::max(feather, 1e-3f);
  // The soft edge reaches feather / 2 beyond the outline, so the shape's own bounds would cut it
  // off.
  const float pad = feather + 1;
  ForEachPixelIn(
      shape.min() - pad, shape.max() + pad, [&](glm::vec2 p) { return EdgeCoverage(shape(p), feather); }, paint);
}

SpritePainter& SpritePainter::Stroke(const Shape& shape, float thickness, const Paint& paint) {
  return Fill(shape.Border(thickness), paint);
}

SpritePainter& SpritePainter::Shadow(const Shape& shape, glm::vec2 offset, float blur, Color color) {
  // The blur is simply a wide feather, and at least 1 so that an unblurred shadow still has an
  // anti-aliased edge.
  return Fill(shape.Moved(offset), color, std::max(blur, 1.f));
}

SpritePainter& SpritePainter::Glow(glm::vec2 center, float radius, Color color, float falloff) {
  return Then([=](SpritePainter& p) { p.GlowNow(center, radius, color, falloff); });
}

void SpritePainter::GlowNow(glm::vec2 center, float radius, Color color, float falloff) {
  radius = std::max(radius, 1e-3f);
  ForEachPixelIn(
      center - radius, center + radius,
      [&](glm::vec2 p) {
        // Falls linearly from 1 at the centre to 0 at the radius before the power is applied:
        // halfway out, a falloff of 2 leaves 0.25. The clamp stops pow from getting a negative
        // base in the corners of the square.
        const float t = std::clamp(1 - glm::length(p - center) / radius, 0.f, 1.f);
        return std::pow(t, falloff);
      },
      color);
}

SpritePainter& SpritePainter::FillAll(const Paint& paint) {
  return Then([paint](SpritePainter& p) { p.ForEachPixelIn({0, 0}, p.size(), [](glm::vec2) { return 1.f; }, paint); });
}

SpritePainter& SpritePainter::Erase(const Shape& shape, float feather) {
  return Then([shape, feather](SpritePainter& p) { p.EraseNow(shape, feather); });
}

// Lowers alpha only and leaves the colour as it was; a pixel centred on the outline keeps half its
// alpha. Blend cannot do this, since painting over a pixel never makes it more transparent.
void SpritePainter::EraseNow(const Shape& shape, float feather) {
  feather = std::max(feather, 1e-3f);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float coverage = EdgeCoverage(shape({float(x) + 0.5f, float(y) + 0.5f}), feather);
      pixels_[size_t(y) * size_t(width_) + size_t(x)].a *= 1 - coverage;
    }
}

SpritePainter& SpritePainter::Layer(const SpritePainter& other, glm::vec2 offset) {
  // Captures the other painter as it is now, pending steps included, so layers added to it later
  // do not show up here, and a painter can be layered onto itself.
  return Then([other, offset](SpritePainter& p) { p.LayerNow(other, offset); });
}

void SpritePainter::LayerNow(const SpritePainter& other, glm::vec2 offset) {
  // Without this the copy's pixel buffer could still be empty when it is indexed below.
  other.PaintPending();
  // Offsets snap to whole pixels, so the layer is copied without resampling: 2.5 becomes 3.
  const int ox = int(std::lround(offset.x)), oy = int(std::lround(offset.y));
  for (int y = 0; y < other.height_; ++y)
    for (int x = 0; x < other.width_; ++x) {
      const int tx = x + ox, ty = y + oy;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      Blend(tx, ty, other.pixels_[size_t(y) * size_t(other.width_) + size_t(x)], 1);
    }
}

Color SpritePainter::Pixel(int x, int y) const {
  // Tested before painting, so Packed can ask for neighbours beyond the border.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  PaintPending();
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

SpriteRef SpritePainter::Build(std::string name, glm::vec2 pivot, float pixelsPerUnit) const {
  // A copy of the noted layers, painted when the sprite is first drawn.
  return std::make_shared<const Sprite>(
      std::move(name), width_, height_, Sprite::Painter([painter = *this] { return painter.Packed(); }), pivot,
      pixelsPerUnit);
}

std::vector<uint32_t> SpritePainter::Packed() const {
  PaintPending();
  std::vector<uint32_t> packed(pixels_.size());
  for (size_t i = 0; i < pixels_.size(); ++i) packed[i] = pixels_[i].Packed();
  // Transparent pixels next to the picture take its colour (alpha stays 0), so filtered scaling blends edges with
  // their own hue instead of darkening them toward black.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const size_t i = size_t(y) * size_t(width_) + size_t(x);
      // Decided on the packed 8-bit alpha in the low byte, so a pixel too faint to survive packing
      // is treated as transparent too.
      if ((packed[i] & 0xff) != 0) continue;
      float r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          // Reads the painted colours, not `packed`, so the bleed reaches one pixel out and does
          // not depend on scan order.
          const Color c = Pixel(x + dx, y + dy);
          if (c.a * 255.f < 0.5f) continue;
          r += c.r, g += c.g, b += c.b, n += 1;
        }
      // A plain average of the visible neighbours, not weighted by alpha: one red and one blue
      // give half of each. The mask holds alpha at zero.
      packed[i] = n > 0 ? (Color{r / n, g / n, b / n, 0}.Packed() & 0xffffff00u) : 0u;
    }
  return packed;
}

SpriteRef SpritePainter::SoftDot(int diameter) {
  const float r = float(diameter) * 0.5f;
  return SpritePainter(diameter, diameter).Glow({r, r}, r, Color::White(), 1.6f).Build("softDot");
}

SpriteRef SpritePainter::RoundedTile(int size, float cornerRadius) {
  const float s = float(size);
  // The outline touches the sprite's border, yet the outermost pixel centres lie half a pixel
  // inside it, so the straight sides come out fully opaque.
  return SpritePainter(size, size)
      .Fill(Shape::RoundedRect({0, 0}, {s, s}, cornerRadius), Color::White())
      .Build("roundedTile");
}

}  // namespace engine
