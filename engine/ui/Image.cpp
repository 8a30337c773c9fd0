/*
 * Draws a sprite or plain colour into an element's rect. Paint fits the rect to the sprite's
 * aspect, then either hands over to PaintSliced for a nine-part border or cuts rect and texture
 * coordinates together for a partial fill. A fill method takes precedence over slicing.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Sprite pixels per canvas unit at native size.
constexpr float kReferencePixelsPerUnit = 100;
}  // namespace

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  if (!sprite || !rect) return;
  // A 200 x 100 sprite at 50 pixels per unit gets scale 2, so the rect becomes 400 x 200.
  const float scale = sprite->pixelsPerUnit() > 0 ? kReferencePixelsPerUnit / sprite->pixelsPerUnit() : 1.f;
  rect->SetSize(glm::vec2(sprite->width(), sprite->height()) * scale);
}

void Image::Paint(const UiPaint& paint) const {
  const Color c = DrawColor(paint.alpha);
  if (c.a <= 0) return;
  UiRect r = paint.rect;
  if (preserveAspect && sprite && sprite->width() > 0 && sprite->height() > 0 && r.width > 0 && r.height > 0) {
    const float aspect = float(sprite->width()) / float(sprite->height());
    // The rect is wider than the picture, so the width shrinks and stays centred: a square sprite
    // in 300 x 100 becomes 100 wide, moved in by 100.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  if (sprite && fillMethod == FillMethod::None && sliceBorder != glm::vec4(0)) {
    PaintSliced(paint, r, c);
    return;
  }
  // Texture v runs down the picture while local y runs up.
  glm::vec2 uv0{0, 0}, uv1{1, 1};
  const float amount = std::clamp(fillAmount, 0.f, 1.f);
  if (fillMethod != FillMethod::None) {
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      const float w = r.width * amount;
      // The texture is cut with the rect so the picture is not squeezed: 0.25 from the end keeps
      // the right quarter, with u from 0.75 to 1.
      if (fillFromEnd) {
        r.x += r.width - w;
        uv0.x = 1 - amount;
      } else {
        uv1.x = amount;
      }
      r.width = w;
    } else {
      const float h = r.height * amount;
      if (fillFromEnd) {
        r.y += r.height - h;
        uv1.y = amount;
      } else {
        // Filling from the bottom keeps the lower part of the picture, which is the high end of v.
        uv0.y = 1 - amount;
      }
      r.height = h;
    }
  }
  paint.list.Add(DrawQuad{paint.QuadOf(r), sprite, c, uv0, uv1});
}

void Image::PaintSliced(const UiPaint& paint, const UiRect& r, Color c) const {
  const float w = float(sprite->width()), h = float(sprite->height());
  if (w <= 0 || h <= 0) return;
  const float ppu = slicePixelsPerUnit > 0 ? slicePixelsPerUnit : 1;
  float left = sliceBorder.x / ppu, bottom = sliceBorder.y / ppu, right = sliceBorder.z / ppu, top = sliceBorder.w / ppu;
  // A rect smaller than its borders shrinks them evenly instead of folding them over.
  if (left + right > r.width && left + right > 0) {
    // Borders of 30 and 30 in a width of 30 give k = 0.5, so each becomes 15 and the middle column
    // vanishes.
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  // Texture cuts use the full border in sprite pixels, even when the drawn borders were shrunk.
  const float us[4] = {0, sliceBorder.x / w, 1 - sliceBorder.z / w, 1};
  // Local y runs up while texture v runs down the picture.
  const float vs[4] = {1, 1 - sliceBorder.y / h, sliceBorder.w / h, 0};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips empty cells, such as those of a zero border.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      const UiRect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // The first texture corner is the cell's top left, hence vs[j + 1], the upper edge.
      paint.list.Add(DrawQuad{paint.QuadOf(cell), sprite, c, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}});
    }
}

void Image::Describe(nlohmann::json& out) const {
  if (sprite) out["sprite"] = sprite->name();
  if (fillMethod != FillMethod::None) out["fillAmount"] = fillAmount;
}

}  // namespace engine
