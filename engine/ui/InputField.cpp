/*
 * Holds one UTF-8 string and edits it from the frame's input while focused. New text passes
 * through SetTextWithoutNotify, which also updates the text component and the placeholder; SetText
 * adds the change event. A click starts the focus, and OnFrame ends it on Enter, on a press
 * elsewhere or once interaction is no longer allowed. Presses elsewhere are noticed by comparing a
 * remembered press count with the pointer system's.
 */
#include "engine/ui/InputField.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventSystem.h"

namespace engine {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += !IsContinuation(c);
  return n;
}

// Strips the trailing continuation bytes and then their lead byte, so "é" (C3 A9) goes as a whole.
// An empty string stays empty.
void PopCodePoint(std::string& s) {
  while (!s.empty() && IsContinuation(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

// Typed text without control characters (the keys for them arrive as keys).
std::string Printable(const std::string& typed) {
  std::string out;
  for (char c : typed)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  return out;
}

}  // namespace

void InputField::SetText(std::string text) {
  if (text == text_) return;
  SetTextWithoutNotify(std::move(text));
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = std::move(text);
  ShowText();
}

void InputField::ShowText() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

bool InputField::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void InputField::Focus() {
  if (focused_) return;
  focused_ = true;
  // Presses before this one (the one that focused it included) are not "elsewhere".
  if (auto* pointer = world().GetSystem<PointerEventSystem>()) seenPresses_ = pointer->pressCount();
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the event, so a handler that calls EndEdit again does not raise it twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnClick(PointerEventData&) {
  if (IsInteractable()) Focus();
}

bool InputField::PressLandedElsewhere() {
  auto* pointer = world().GetSystem<PointerEventSystem>();
  if (!pointer || pointer->pressCount() == seenPresses_) return false;
  // Remembered at once, so one press is judged only once.
  seenPresses_ = pointer->pressCount();
  for (const GameObject* o = pointer->lastPressHit(); o; o = o->parent())
    if (o == &gameObject()) return false;
  return true;
}

void InputField::OnFrame() {
  if (!focused_) return;
  if (!IsInteractable()) {
    EndEdit();
    return;
  }
  const Input& input = world().input;
  std::string edited = text_;
  edited += Printable(input.text());
  // Trimmed before Backspace: with a limit of 3, "abc" plus a typed "d" and Backspace gives "ab".
  if (characterLimit > 0)
    while (CodePoints(edited) > characterLimit) PopCodePoint(edited);
  // Text and keys of one frame arrive apart; a Backspace is taken as typed after the text.
  if (input.KeyPressed(Key::Backspace)) PopCodePoint(edited);
  SetText(std::move(edited));
  if (input.KeyPressed(Key::Enter) || PressLandedElsewhere()) EndEdit();
}

void InputField::Describe(nlohmann::json& out) const { out["text"] = text_; }

}  // namespace engine
