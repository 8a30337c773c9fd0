/*
 * Both setters store the state and update the graphic through SetIsOnWithoutNotify; SetIsOn, which
 * clicks use, adds the event.
 */
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  // Invoked last, so listeners find the new state stored and the graphic already updated.
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

bool Toggle::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Toggle::ShowState() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Describe(nlohmann::json& out) const { out["value"] = isOn_; }

}  // namespace engine
