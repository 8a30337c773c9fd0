#pragma once
// An on/off control: a click flips it while interactable; the graphic shown when on is enabled only then.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Toggle final : public Component, public ClickHandler {
 public:
  Event<bool> onValueChanged;
  Handle<Graphic> graphic;
  bool interactable = true;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged only when the value really changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  bool IsInteractable() const;

  void OnCreate() override { ShowState(); }
  void OnClick(PointerEventData& data) override;
  void Describe(nlohmann::json& out) const override;

 private:
  void ShowState();
  bool isOn_ = false;
};

}  // namespace engine
