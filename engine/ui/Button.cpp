#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Button::OnCreate() {
  if (!targetGraphic) targetGraphic = Handle<Graphic>(GetComponent<Graphic>());
  ApplyTint();
}

// Interactable can change from code or from a group above at any time; the tint follows within the frame.
void Button::OnFrame() { ApplyTint(); }

void Button::OnDisabled() {
  pressed_ = false;
  if (Graphic* g = targetGraphic.get()) g->SetTint(normalColor);
}

void Button::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::OnPress(PointerEventData&) {
  pressed_ = true;
  ApplyTint();
}

void Button::OnRelease(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::Describe(nlohmann::json& out) const { out["interactable"] = IsInteractable(); }

}  // namespace engine
