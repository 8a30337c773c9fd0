#include "game/scene_services/ResponsiveImage.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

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
  target->SetSize({baseWidth * scale, baseHeight * scale});
}

}  // namespace game
