#pragma once
// What a pointer event carries, and the handler mix-ins a component inherits next to engine::Component to receive
// pointer events (they are the set one dispatcher knows, so they sit together).
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {


struct PointerEventData {
  glm::vec2 position{0, 0};       // screen pixels
  glm::vec2 pressPosition{0, 0};  // where this press began
  glm::vec2 delta{0, 0};          // screen pixels since the last move
  Handle<GameObject> hit;          // topmost element under the pointer at this event
  Handle<GameObject> pressTarget;  // the object that received the press (the element hit when none did)
  Handle<GameObject> dragTarget;   // the object the drag began on
  int button = 0;
  bool dragging = false;
};

class PressHandler {
 public:
  virtual ~PressHandler() = default;
  virtual void OnPress(PointerEventData& data) = 0;
};

class ReleaseHandler {
 public:
  virtual ~ReleaseHandler() = default;
  virtual void OnRelease(PointerEventData& data) = 0;
};

class DragBeginHandler {
 public:
  virtual ~DragBeginHandler() = default;
  virtual void OnDragBegin(PointerEventData& data) = 0;
};

class DragMoveHandler {
 public:
  virtual ~DragMoveHandler() = default;
  virtual void OnDragMove(PointerEventData& data) = 0;
};

class DragEndHandler {
 public:
  virtual ~DragEndHandler() = default;
  virtual void OnDragEnd(PointerEventData& data) = 0;
};

class ClickHandler {
 public:
  virtual ~ClickHandler() = default;
  virtual void OnClick(PointerEventData& data) = 0;
};

}  // namespace engine
