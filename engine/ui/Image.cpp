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
  const float scale = sprite->pixelsPerUnit() > 0 ? kReferencePixelsPerUnit / sprite->pixelsPerUnit() : 1.f;
  rect->SetSize(glm::vec2(sprite->width(), sprite->height()) * scale);
}

void Image::Paint(const UiPaint& paint) const {
  const Color c = DrawColor(paint.alpha);
  if (c.a <= 0) return;
  UiRect r = paint.rect;
  if (preserveAspect && sprite && sprite->width() > 0 && sprite->height() > 0 && r.width > 0 && r.height > 0) {
    const float aspect = float(sprite->width()) / float(sprite->height());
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
  // Texture v runs down the picture while local y runs up.
  glm::vec2 uv0{0, 0}, uv1{1, 1};
  const float amount = std::clamp(fillAmount, 0.f, 1.f);
  if (fillMethod != FillMethod::None) {
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      const float w = r.width * amount;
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
        uv0.y = 1 - amount;
      }
      r.height = h;
    }
  }
  paint.list.Add(DrawQuad{paint.QuadOf(r), sprite, c, uv0, uv1});
}

void Image::Describe(nlohmann::json& out) const {
  if (sprite) out["sprite"] = sprite->name();
  if (fillMethod != FillMethod::None) out["fillAmount"] = fillAmount;
}

}  // namespace engine
