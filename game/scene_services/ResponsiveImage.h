#pragma once
// Sizes its image to the screen once, at the reference aspect, so it fits inside any screen without stretching:
// the largest rect of that aspect the screen holds, in screen pixels, whatever the canvas scale.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ResponsiveImage : public engine::Component {
 public:
  float baseWidth = 1080;
  float baseHeight = 1920;
  engine::Handle<engine::RectTransform> rect;

  // Scales by height on a relatively wider screen, by width otherwise (equal aspect included).
  void AdjustSize();

  // Once only: a later change of screen size is not followed.
  void OnFirstFrame() override;
};

}  // namespace game
