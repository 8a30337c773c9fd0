#pragma once
// A single-line text entry: a click focuses it; while focused it takes the typed text and Backspace from
// world.input; Enter, or a press anywhere else, ends the editing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField final : public Component, public ClickHandler {
 public:
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  // Shows the text; the placeholder is shown instead while the text is empty.
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
  bool interactable = true;
  // Most characters (code points) kept; 0 for no limit.
  size_t characterLimit = 0;

  const std::string& text() const { return text_; }
  // Raises onValueChanged only on a real change.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  bool isFocused() const { return focused_; }
  void Focus();
  // Ends the editing and raises onEndEdit; nothing when not focused.
  void EndEdit();
  bool IsInteractable() const;

  void OnCreate() override { ShowText(); }
  void OnFrame() override;
  void OnDisabled() override { EndEdit(); }
  void OnClick(PointerEventData& data) override;
  void Describe(nlohmann::json& out) const override;

 private:
  void ShowText();
  bool PressLandedElsewhere();
  std::string text_;
  bool focused_ = false;
  uint64_t seenPresses_ = 0;
};

}  // namespace engine
