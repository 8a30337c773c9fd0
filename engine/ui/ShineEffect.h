#pragma once
// A light band that sweeps across the element's rect while the effect is enabled; it has no other behaviour.
#include "engine/ui/Graphic.h"

namespace engine {

class ShineEffect final : public Graphic {
 public:
  // Seconds from one sweep to the next; the band crosses in the first 60% of it.
  float period = 2;
  // Of the rect's width.
  float bandWidth = 0.3f;

  ShineEffect() {
    raycastTarget = false;
    color = Color{1, 1, 1, 0.45f};
  }

  void Paint(const UiPaint& paint) const override;
};

}  // namespace engine
