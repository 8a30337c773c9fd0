#pragma once
// Turns the one pointer's presses, moves and releases into events on UI elements. Events go to the topmost element
// under the pointer that receives hits and bubble up to the nearest live component with a handler of that kind.
// Release goes to the receiver captured at the press; a drag begins once the pointer is 10 screen pixels away from
// the press point, and its moves and end go to the object it began on; a release after a drag reaches both the
// release and the drag end; a click is a press and release on the same receiver with no drag. A capture whose
// component stops being live (destroyed, deactivated, disabled) is dropped for the rest of the press. Where no
// UI element is under the pointer, the nearest hit of the live PointerRaycasters (world objects) receives it.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/core/System.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class Component;
class World;

class PointerEventSystem : public System {
 public:
  static constexpr float kDragThreshold = 10;

  void BeforeFrame(World& world) override;
  void OnLiveChanged(Component& component, bool live) override;
  void OnObjectDestroyed(Object& object) override;

  // One pointer event, as BeforeFrame feeds them from world.input.
  void Process(World& world, const PointerEvent& event);

  // The game takes over: every capture is dropped and the rest of this press reaches nobody.
  void CancelDrag();
  // As if the pointer were lifted where it is: release and drag end are delivered now (no click), and the rest of
  // this press reaches nobody.
  void ForceRelease();

  bool pointerDown() const { return down_; }
  bool dragging() const { return data_.dragging; }
  const PointerEventData& current() const { return data_; }
  // Counts presses, so a focused control can tell that a press landed since it last looked, and where.
  uint64_t pressCount() const { return pressCount_; }
  GameObject* lastPressHit() const { return lastPressHit_.get(); }

 private:
  void Press(World& world, glm::vec2 position);
  void Move(glm::vec2 position);
  void Release(World& world, glm::vec2 position);
  void DropCaptures();
  GameObject* TopmostHit(World& world, glm::vec2 position);

  bool down_ = false;
  PointerEventData data_;
  // Every handler of a kind on the receiving object hears the event, in component order.
  using Receivers = std::vector<Handle<Component>>;
  Receivers releaseReceivers_;
  Receivers clickReceivers_;
  Handle<GameObject> clickObject_;
  Receivers dragBegin_, dragMove_, dragEnd_;
  Handle<GameObject> lastPressHit_;
  uint64_t pressCount_ = 0;
  std::vector<RaycastHit> hits_;
  std::vector<Handle<Component>> raycasters_;
};

}  // namespace engine
