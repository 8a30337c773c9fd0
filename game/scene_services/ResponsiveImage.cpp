#include "game/scene_services/ResponsiveImage.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace game {

void ResponsiveImage::OnFirstFrame() {
  rect = GetComponent<engine::RectTransform>();
  AdjustSize();
}

void ResponsiveImage::AdjustSize() {
  engine::RectTransform* target = rect.get();
  if (!target) {
    engine::log::Warning("ResponsiveImage on '{}' has no rect to size", gameObject().name());
    return;
  }
  const engine::Screen& screen = world().screen;
  const float screenWidth = float(screen.width);
  const float screenHeight = float(screen.height);
  const float screenAspect = screenWidth / screenHeight;
  const float baseAspect = baseWidth / baseHeight;
  const float scale = screenAspect > baseAspect ? screenHeight / baseHeight : screenWidth / baseWidth;
  // The size is worked out in screen pixels; a screen canvas lays its rects out in its own units, so the rect
  // gets the pixels in those units, or the image would grow past the screen wherever the canvas is scaled.
  const engine::Canvas* canvas = target->canvas();
  const float pixelsPerUnit = canvas && canvas->isScreenSpace() ? canvas->scaleFactor() : 1.f;
  target->SetSize(glm::vec2(baseWidth, baseHeight) * (scale / pixelsPerUnit));
}

}  // namespace game
