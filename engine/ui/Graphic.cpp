/*
 * Projects local points and rects to the screen and combines the colours for graphics.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

glm::vec2 UiPaint::ToScreen(glm::vec2 local) const {
  // Local z is 0, so its column is left out. Clamping w to a small positive value keeps the divide
  // finite for points at or behind the camera.
  const glm::vec4 h = toScreen[0] * local.x + toScreen[1] * local.y + toScreen[3];
  const float w = h.w > 1e-6f ? h.w : 1e-6f;
  return {h.x / w, h.y / w};
}

Quad UiPaint::QuadOf(const UiRect& r) const {
  return {ToScreen({r.x, r.y + r.height}), ToScreen({r.x + r.width, r.y + r.height}), ToScreen({r.x + r.width, r.y}),
          ToScreen({r.x, r.y})};
}

Color Graphic::DrawColor(float groupAlpha) const {
  Color c = color * tint_;
  c.a *= groupAlpha;
  return c;
}

void Graphic::OnCreate() {
  if (!RectTransform::Of(gameObject()))
    log::Warning("{} on '{}' has no RectTransform, so it is neither drawn nor hit", TypeName(typeid(*this)),
                 gameObject().path());
}

}  // namespace engine
