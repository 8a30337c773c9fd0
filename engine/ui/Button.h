#pragma once
// A pressable control: a click on it raises onClick while it is interactable (its own switch and every
// transparency group above it), and it tints its target graphic for the normal, pressed and disabled states.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Button final : public Component, public PressHandler, public ReleaseHandler, public ClickHandler {
 public:
  Event<> onClick;
  bool interactable = true;
  // The graphic tinted by state; the object's own graphic when left empty.
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor = Color::Rgb(0xC8C8C8);
  Color disabledColor = Color{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDisabled() override;
  void OnPress(PointerEventData& data) override;
  void OnRelease(PointerEventData& data) override;
  void OnClick(PointerEventData& data) override;
  void Describe(nlohmann::json& out) const override;

 private:
  void ApplyTint();
  bool pressed_ = false;
};

}  // namespace engine
