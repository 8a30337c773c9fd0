#pragma once
// Paints sprites in code, layer over layer, with anti-aliased edges: every item, enemy, bullet, coin and panel the
// game shows is made this way. Coordinates are sprite pixels, origin top-left, y down. The layers are only noted
// as they are added; they are painted when a pixel is first read, here or from the built sprite, so building a
// scene costs no painting and a picture that is never drawn is never painted.
//
//   SpriteRef coin = SpritePainter(64, 64)
//       .Shadow(Shape::Circle({32, 34}, 28), {0, 2}, 4, Color::Black().WithAlpha(0.4f))
//       .Fill(Shape::Circle({32, 32}, 28), Paint::Radial({26, 24}, 34, Color::Rgb(0xffe27a), Color::Rgb(0xd99a00)))
//       .Stroke(Shape::Circle({32, 32}, 28), 3, Color::Rgb(0xa86f00))
//       .Fill(Shape::Star({32, 32}, 14, 6), Color::Rgb(0xfff4c0))
//       .Build("coin");
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/Paint.h"
#include "engine/render/Shape.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpritePainter {
 public:
  // Starts fully transparent.
  SpritePainter(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  glm::vec2 size() const { return {float(width_), float(height_)}; }
  glm::vec2 center() const { return size() * 0.5f; }

  // Paints the inside of `shape` over what is there. `feather` is the width of the soft edge in pixels: 1 gives a
  // crisp anti-aliased edge, more gives a blur.
  SpritePainter& Fill(const Shape& shape, const Paint& paint, float feather = 1);
  // A border `thickness` pixels wide just inside the shape's edge.
  SpritePainter& Stroke(const Shape& shape, float thickness, const Paint& paint);
  // The shape moved by `offset` and blurred by `blur` pixels: a drop shadow to paint before the shape itself.
  SpritePainter& Shadow(const Shape& shape, glm::vec2 offset, float blur, Color color);
  // A soft light: `color` at the centre fading to nothing at `radius`; a higher falloff keeps it tighter.
  SpritePainter& Glow(glm::vec2 center, float radius, Color color, float falloff = 2);
  // Paints every pixel: backgrounds and full-sprite gradients.
  SpritePainter& FillAll(const Paint& paint);
  // Cuts the shape out of what is painted (holes, notches).
  SpritePainter& Erase(const Shape& shape, float feather = 1);
  // Composites another painter's pixels over these, its top-left at `offset`.
  SpritePainter& Layer(const SpritePainter& other, glm::vec2 offset = {0, 0});

  // Straight-alpha colour of one pixel; transparent outside the sprite.
  Color Pixel(int x, int y) const;
  // Pivot 0..1 from the bottom-left corner; `pixelsPerUnit` sets the size on the battle field. The sprite is
  // painted on its first use.
  SpriteRef Build(std::string name, glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100) const;

  // A white dot with a soft edge, tinted by whoever draws it (particles, glows).
  static SpriteRef SoftDot(int diameter = 64);
  // A white rounded square with a crisp edge, for panels and bars tinted at draw time.
  static SpriteRef RoundedTile(int size, float cornerRadius);

 private:
  using Step = std::function<void(SpritePainter&)>;

  // Paints the layers noted so far.
  void PaintPending() const;
  SpritePainter& Then(Step step);
  void FillNow(const Shape& shape, const Paint& paint, float feather);
  void GlowNow(glm::vec2 center, float radius, Color color, float falloff);
  void EraseNow(const Shape& shape, float feather);
  void LayerNow(const SpritePainter& other, glm::vec2 offset);
  // The painted pixels as a sprite's, transparent ones bled with their neighbours' colour.
  std::vector<uint32_t> Packed() const;
  // Alpha-blends `color` scaled by `coverage` over one pixel.
  void Blend(int x, int y, Color color, float coverage);
  template <typename CoverageAt>
  void ForEachPixelIn(glm::vec2 min, glm::vec2 max, CoverageAt&& coverageAt, const Paint& paint);

  int width_, height_;
  // Painted on first read; until then, empty.
  mutable std::vector<Color> pixels_;
  mutable std::vector<Step> pending_;
};

}  // namespace engine
