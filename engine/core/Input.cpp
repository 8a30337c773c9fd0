/*
 * Turns key names into keys and queued input into a per-frame snapshot. The Push methods only
 * append to pending buffers; BeginFrame then publishes events and text and works out key edges.
 * Held state carries over between frames, while events, text and edges are replaced.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::optional<Key> KeyFromName(std::string_view name) {
  std::string upper(name);
  // The lambda takes unsigned char because toupper is undefined for negative char values.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  static constexpr std::pair<std::string_view, Key> kNamed[] = {
      {"ESC", Key::Escape},    {"ESCAPE", Key::Escape}, {"ENTER", Key::Enter},   {"RETURN", Key::Enter},
      {"SPACE", Key::Space},   {"BACKSPACE", Key::Backspace}, {"DELETE", Key::Delete}, {"TAB", Key::Tab},
      {"LEFT", Key::Left},     {"RIGHT", Key::Right},   {"UP", Key::Up},         {"DOWN", Key::Down},
      {"SHIFT", Key::Shift},   {"CTRL", Key::Control},  {"CONTROL", Key::Control},
  };
  for (auto& [text, key] : kNamed)
    if (upper == text) return key;
  // Relies on A to Z being consecutive in Key. A lone "F" is taken here, before the function-key
  // branch.
  if (upper.size() == 1 && upper[0] >= 'A' && upper[0] <= 'Z') return Key(int(Key::A) + (upper[0] - 'A'));
  if (upper.size() == 1 && upper[0] >= '0' && upper[0] <= '9') return Key(int(Key::Num0) + (upper[0] - '0'));
  if (upper.size() >= 2 && upper[0] == 'F') {
    int n = 0;
    for (size_t i = 1; i < upper.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(upper[i]))) return std::nullopt;
      n = n * 10 + (upper[i] - '0');
      if (n > 12) return std::nullopt;  // before a long number could overflow
    }
    if (n >= 1 && n <= 12) return Key(int(Key::F1) + n - 1);
  }
  return std::nullopt;
}

void Input::PushPointer(PointerAction action, glm::vec2 position) { pendingEvents_.push_back({action, position}); }

void Input::PushKey(Key key, bool down) {
  // Count would index one past the end of the key arrays.
  if (key != Key::Unknown && key != Key::Count) pendingKeys_.push_back({key, down});
}

void Input::PushText(std::string_view utf8) { pendingText_ += utf8; }

void Input::BeginFrame() {
  frameEvents_.swap(pendingEvents_);
  pendingEvents_.clear();
  for (const auto& e : frameEvents_) {
    pointerPosition_ = e.position;
    if (e.action == PointerAction::Press) pointerHeld_ = true;
    if (e.action == PointerAction::Release) pointerHeld_ = false;
  }
  pressed_.fill(false);
  released_.fill(false);
  for (const auto& k : pendingKeys_) {
    auto i = size_t(k.key);
    // Compares with held_ as left by earlier events in the queue: a repeated down adds no press,
    // and a down then up in one frame sets both pressed_ and released_ but leaves held_ false.
    if (k.down && !held_[i]) pressed_[i] = true;
    if (!k.down && held_[i]) released_[i] = true;
    held_[i] = k.down;
  }
  pendingKeys_.clear();
  frameText_.swap(pendingText_);
  pendingText_.clear();
}

}  // namespace engine
