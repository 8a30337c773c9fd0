#pragma once
// A choice among options: a click opens a list of the options, built from child objects on top of the canvas, and
// a click on an option picks it (a click beside the list closes it). The caption shows the picked option.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

namespace engine {


class Dropdown final : public Component, public ClickHandler {
 public:
  std::vector<std::string> options;
  Event<int> onValueChanged;
  Handle<Text> captionText;
  bool interactable = true;

  // How the list looks, in canvas units.
  float itemHeight = 80;
  float fontSize = 36;
  Color listColor = Color::Rgb(0x26303A);
  Color itemColor = Color::Rgb(0x36424E);
  Color selectedColor = Color::Rgb(0x4F7FB8);
  Color textColor = Color::White();

  int value() const { return value_; }
  // Clamped to the options; raises onValueChanged only on a real change.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // Shows the picked option in the caption (after changing `options`).
  void RefreshShownValue();

  bool isOpen() const { return list_.alive(); }
  void Show();
  void Hide();
  // The open list, for tests and tools; null while closed.
  GameObject* list() const { return list_.get(); }
  bool IsInteractable() const;

  // Called by the list's options.
  void Pick(int index);

  void OnCreate() override { RefreshShownValue(); }
  void OnDisabled() override { Hide(); }
  void OnClick(PointerEventData& data) override;
  void Describe(nlohmann::json& out) const override;

 private:
  int Clamp(int index) const;
  int value_ = 0;
  Handle<GameObject> list_;
  Handle<GameObject> blocker_;
};

}  // namespace engine
