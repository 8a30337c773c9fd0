/*
 * Routes pointer events to component handlers, with the press deciding who hears the rest. Press
 * finds the object under the pointer, captures the release, click and drag receivers above it,
 * then notifies the press handlers. Move and Release deliver to those captures, not to whatever
 * the pointer is over by then. The captures are weakly held handles that can empty at any point,
 * because handlers may cancel the press or disable components, so they are tested again before
 * use.
 */
#include "engine/ui/PointerEventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/PointerRaycaster.h"

namespace engine {

namespace {

// The nearest object, from the hit up, with a live handler of the kind.
template <typename H>
GameObject* Bubble(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent())
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
  return nullptr;
}

bool HasDragHandler(const Component& c) {
  return dynamic_cast<const DragBeginHandler*>(&c) || dynamic_cast<const DragMoveHandler*>(&c) ||
         dynamic_cast<const DragEndHandler*>(&c);
}

// Every live handler of a kind on one object.
template <typename H>
std::vector<Handle<Component>> On(GameObject* object) {
  std::vector<Handle<Component>> out;
  if (!object) return out;
  for (auto& c : object->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) out.emplace_back(*c);
  return out;
}

bool AnyAlive(const std::vector<Handle<Component>>& receivers) {
  for (const auto& r : receivers)
    if (r) return true;
  return false;
}

// Each handle is resolved just before its call, so a receiver destroyed by an earlier handler in
// the list is skipped. The calls are guarded one by one, and the message naming the receiver is
// built by a separate callable.
template <typename H, typename Call>
void Deliver(const std::vector<Handle<Component>>& receivers, const char* what, Call&& call) {
  // Copied: a handler may drop the captures.
  const std::vector<Handle<Component>> list = receivers;
  for (const auto& r : list) {
    Component* receiver = r.get();
    H* handler = receiver ? dynamic_cast<H*>(receiver) : nullptr;
    if (!handler) continue;
    Guarded([&] { call(*handler); },
            [&] { return std::string(what) + " of " + TypeName(typeid(*receiver)) + " on '" + receiver->gameObject().path() + "'"; });
  }
}

}  // namespace

void PointerEventSystem::BeforeFrame(World& world) {
  // Copied: a handler may push more input, which belongs to the next frame anyway.
  const std::vector<PointerEvent> events = world.input.pointerEvents();
  for (const PointerEvent& e : events) Process(world, e);
}

void PointerEventSystem::Process(World& world, const PointerEvent& event) {
  switch (event.action) {
    case PointerAction::Press: Press(world, event.position); break;
    case PointerAction::Move: Move(event.position); break;
    case PointerAction::Release: Release(world, event.position); break;
  }
}

GameObject* PointerEventSystem::TopmostHit(World& world, glm::vec2 position) {
  UiSystem* ui = world.GetSystem<UiSystem>();
  // Without a UiSystem nothing is hit, and the world raycasters are not asked either.
  if (!ui) return nullptr;
  ui->RaycastAll(world, position, hits_);
  if (!hits_.empty()) return hits_.front().object;
  // Nothing of the UI is there: the world objects under the pointer, nearest first.
  GameObject* nearest = nullptr;
  float best = 0;
  // Copied because a raycast can run code that changes which raycasters are live, and
  // OnLiveChanged edits the member list.
  const std::vector<Handle<Component>> raycasters = raycasters_;
  for (const auto& handle : raycasters) {
    auto* raycaster = dynamic_cast<PointerRaycaster*>(handle.get());
    if (!raycaster) continue;
    PointerRaycaster::Hit found{nullptr, 0};
    Guarded([&] { found = raycaster->RaycastPointer(position).value_or(found); },
            [&] { return "the pointer raycast of '" + handle->gameObject().path() + "'"; });
    // A raycaster with no answer leaves a null object and is passed over. On equal distances the
    // earlier one in the list wins; with 5 and then 3, the second does.
    if (found.object && (!nearest || found.distance < best)) {
      nearest = found.object;
      best = found.distance;
    }
  }
  return nearest;
}

void PointerEventSystem::Press(World& world, glm::vec2 position) {
  // A press without the release before it (a lost window event) ends the old press first.
  if (down_) ForceRelease();
  down_ = true;
  ++pressCount_;
  data_ = PointerEventData{};
  data_.position = data_.pressPosition = position;
  GameObject* hit = TopmostHit(world, position);
  data_.hit = Handle<GameObject>(hit);
  lastPressHit_ = data_.hit;

  // Each kind bubbles on its own, so a press may go to a child while the click goes to its parent.
  // The captures are all filled before OnPress runs; filling them afterwards would undo a
  // CancelDrag made by a press handler.
  GameObject* pressObject = Bubble<PressHandler>(hit);
  const std::vector<Handle<Component>> presses = On<PressHandler>(pressObject);
  releaseReceivers_ = On<ReleaseHandler>(Bubble<ReleaseHandler>(hit));
  GameObject* clickObject = Bubble<ClickHandler>(hit);
  clickObject_ = Handle<GameObject>(clickObject);
  clickReceivers_ = On<ClickHandler>(clickObject);
  dragBegin_.clear();
  dragMove_.clear();
  dragEnd_.clear();
  // The nearest object with a live drag handler of any of the three kinds takes the whole drag. If
  // it handles only moves, its parents still do not hear the begin or the end.
  for (GameObject* o = hit; o; o = o->parent()) {
    bool found = false;
    for (auto& c : o->components()) found |= c->isActiveAndEnabled() && HasDragHandler(*c);
    if (!found) continue;
    data_.dragTarget = Handle<GameObject>(o);
    dragBegin_ = On<DragBeginHandler>(o);
    dragMove_ = On<DragMoveHandler>(o);
    dragEnd_ = On<DragEndHandler>(o);
    break;
  }
  data_.pressTarget = Handle<GameObject>(pressObject ? pressObject : hit);
  Deliver<PressHandler>(presses, "the press handler", [&](PressHandler& h) { h.OnPress(data_); });
}

void PointerEventSystem::Move(glm::vec2 position) {
  if (!down_) return;
  // Taken before the position is overwritten, since it is measured from the previous event.
  data_.delta = position - data_.position;
  data_.position = position;
  // After CancelDrag the three lists are empty, so no drag can start later in the same press.
  const bool canDrag = AnyAlive(dragBegin_) || AnyAlive(dragMove_) || AnyAlive(dragEnd_);
  // Measured from the press point, so slow movement adds up: from (100, 100) to (106, 108) is
  // exactly 10 and begins the drag. The same event then also delivers the first drag move.
  if (!data_.dragging && canDrag && glm::distance(position, data_.pressPosition) >= kDragThreshold) {
    data_.dragging = true;
    Deliver<DragBeginHandler>(dragBegin_, "the drag-begin handler", [&](DragBeginHandler& h) { h.OnDragBegin(data_); });
  }
  if (data_.dragging)
    Deliver<DragMoveHandler>(dragMove_, "the drag handler", [&](DragMoveHandler& h) { h.OnDragMove(data_); });
}

void PointerEventSystem::Release(World& world, glm::vec2 position) {
  if (!down_) return;
  // Cleared before any handler runs, so a ForceRelease called from one returns at once instead of
  // delivering the release again.
  down_ = false;
  data_.delta = position - data_.position;
  data_.position = position;
  GameObject* hit = TopmostHit(world, position);
  data_.hit = Handle<GameObject>(hit);
  Deliver<ReleaseHandler>(releaseReceivers_, "the release handler", [&](ReleaseHandler& h) { h.OnRelease(data_); });
  // Tested after the release handlers, which may have dropped the captures. The objects compared
  // are the bubbled ones, so pressing a button's icon and releasing over its label still clicks
  // when both bubble up to the button.
  if (!data_.dragging && AnyAlive(clickReceivers_) && clickObject_ && Bubble<ClickHandler>(hit) == clickObject_.get())
    Deliver<ClickHandler>(clickReceivers_, "the click handler", [&](ClickHandler& h) { h.OnClick(data_); });
  if (data_.dragging)
    Deliver<DragEndHandler>(dragEnd_, "the drag-end handler", [&](DragEndHandler& h) { h.OnDragEnd(data_); });
  DropCaptures();
  // Reset only after delivery, so release and drag-end handlers can still see that this press was
  // a drag.
  data_.dragging = false;
}

void PointerEventSystem::DropCaptures() {
  releaseReceivers_.clear();
  clickReceivers_.clear();
  clickObject_.Reset();
  dragBegin_.clear();
  dragMove_.clear();
  dragEnd_.clear();
}

void PointerEventSystem::CancelDrag() { DropCaptures(); }

void PointerEventSystem::ForceRelease() {
  if (!down_) return;
  // data_ keeps the position and delta of the last event handled, as no new position comes with a
  // forced release.
  Deliver<ReleaseHandler>(releaseReceivers_, "the release handler", [&](ReleaseHandler& h) { h.OnRelease(data_); });
  if (data_.dragging)
    Deliver<DragEndHandler>(dragEnd_, "the drag-end handler", [&](DragEndHandler& h) { h.OnDragEnd(data_); });
  DropCaptures();
  // The finger is still down: its later moves and release belong to no one.
}

void PointerEventSystem::OnLiveChanged(Component& component, bool live) {
  if (dynamic_cast<PointerRaycaster*>(&component)) {
    // Removes emptied handles and any earlier entry for this component, so going live again does
    // not list it twice.
    std::erase_if(raycasters_, [&](const Handle<Component>& h) { return !h || h.get() == &component; });
    if (live) raycasters_.emplace_back(component);
  }
  if (live) return;
  // Matching captures are emptied in place rather than erased; Deliver and AnyAlive pass over
  // empty handles. A component that goes live again during the press does not get its capture
  // back.
  for (Receivers* captures : {&releaseReceivers_, &clickReceivers_, &dragBegin_, &dragMove_, &dragEnd_})
    for (auto& capture : *captures)
      if (capture.get() == &component) capture.Reset();
}

void PointerEventSystem::OnObjectDestroyed(Object& object) {
  for (Receivers* captures : {&releaseReceivers_, &clickReceivers_, &dragBegin_, &dragMove_, &dragEnd_})
    for (auto& capture : *captures)
      if (capture.get() == &object) capture.Reset();
}

}  // namespace engine
