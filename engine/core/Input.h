#pragma once
// The one pointer and the keyboard, as the backend reported them. Screen points are pixels with the origin at the
// top-left corner of the window's game area and y pointing down.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class Key {
  Unknown, Escape, Enter, Space, Backspace, Delete, Tab, Left, Right, Up, Down, Shift, Control,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// "ESC", "A", "SPACE", "F5", ... as written in input scripts; nullopt for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

enum class PointerAction { Press, Move, Release };

struct PointerEvent {
  PointerAction action;
  glm::vec2 position;
};

class Input {
 public:
  // Called by the backend (or a test) between frames.
  void PushPointer(PointerAction action, glm::vec2 position);
  void PushKey(Key key, bool down);
  void PushText(std::string_view utf8);

  // Moves what was pushed since the last frame into this frame.
  void BeginFrame();

  glm::vec2 pointerPosition() const { return pointerPosition_; }
  bool pointerHeld() const { return pointerHeld_; }
  const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }

  bool KeyHeld(Key key) const { return held_[size_t(key)]; }
  bool KeyPressed(Key key) const { return pressed_[size_t(key)]; }
  bool KeyReleased(Key key) const { return released_[size_t(key)]; }
  const std::string& text() const { return frameText_; }

 private:
  struct KeyEvent {
    Key key;
    bool down;
  };
  std::vector<PointerEvent> pendingEvents_, frameEvents_;
  std::vector<KeyEvent> pendingKeys_;
  std::string pendingText_, frameText_;
  glm::vec2 pointerPosition_{0, 0};
  bool pointerHeld_ = false;
  std::array<bool, size_t(Key::Count)> held_{}, pressed_{}, released_{};
};

}  // namespace engine
