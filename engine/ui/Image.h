#pragma once
#include <glm/vec4.hpp>
// A sprite (or, without one, a solid colour) stretched over the element's rect; can keep the sprite's aspect and be
// partly filled (HP bars, timers).
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical };

class Image final : public Graphic {
 public:
  SpriteRef sprite;
  // Fits the sprite inside the rect at its own aspect ratio, centred.
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::None;
  // 0..1 of the rect shown, from the left (horizontal) or the bottom (vertical); from the other end when set.
  float fillAmount = 1;
  // Nine-slice: borders of the sprite in its pixels (left, bottom, right, top) that keep their size while the middle
  // stretches, so a small rounded tile makes a panel of any size. Borders are sliceBorder / slicePixelsPerUnit
  // canvas units wide. Not combined with a fill.
  glm::vec4 sliceBorder{0, 0, 0, 0};
  float slicePixelsPerUnit = 1;
  bool fillFromEnd = false;

  Image() = default;
  explicit Image(SpriteRef sprite, Color color = Color::White()) : sprite(std::move(sprite)) { this->color = color; }

  // Sizes the rect to the sprite's pixels (at the reference 100 pixels per unit).
  void SetNativeSize();

  void Paint(const UiPaint& paint) const override;

 private:
  void PaintSliced(const UiPaint& paint, const UiRect& rect, Color color) const;

 public:
  void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
