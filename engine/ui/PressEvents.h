#pragma once
// Raw press and release of an element for game code that needs more than a click (hold-to-buy). Disabled, it
// delivers nothing, and a press it captured is dropped.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class PressEvents final : public Component, public PressHandler, public ReleaseHandler {
 public:
  Event<> onPointerDown;
  Event<> onPointerUp;

  void OnPress(PointerEventData&) override { onPointerDown.Invoke(); }
  void OnRelease(PointerEventData&) override { onPointerUp.Invoke(); }
};

}  // namespace engine
