#include "engine/ui/PointerEventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

template <typename H>
Component* Bubble(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent())
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return c.get();
  return nullptr;
}

bool HasDragHandler(const Component& c) {
  return dynamic_cast<const DragBeginHandler*>(&c) || dynamic_cast<const DragMoveHandler*>(&c) ||
         dynamic_cast<const DragEndHandler*>(&c);
}

// The first live handler of a kind on one object.
template <typename H>
Component* On(GameObject& object) {
  for (auto& c : object.components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return c.get();
  return nullptr;
}

template <typename H, typename Call>
void Deliver(Component* receiver, const char* what, Call&& call) {
  if (!receiver) return;
  H* handler = dynamic_cast<H*>(receiver);
  if (!handler) return;
  Guarded([&] { call(*handler); },
          [&] { return std::string(what) + " of " + TypeName(typeid(*receiver)) + " on '" + receiver->gameObject().path() + "'"; });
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
  if (!ui) return nullptr;
  ui->RaycastAll(world, position, hits_);
  return hits_.empty() ? nullptr : hits_.front().object;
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

  Component* press = Bubble<PressHandler>(hit);
  releaseReceiver_ = Handle<Component>(Bubble<ReleaseHandler>(hit));
  clickReceiver_ = Handle<Component>(Bubble<ClickHandler>(hit));
  dragBegin_.Reset();
  dragMove_.Reset();
  dragEnd_.Reset();
  for (GameObject* o = hit; o; o = o->parent()) {
    bool found = false;
    for (auto& c : o->components()) found |= c->isActiveAndEnabled() && HasDragHandler(*c);
    if (!found) continue;
    data_.dragTarget = Handle<GameObject>(o);
    dragBegin_ = Handle<Component>(On<DragBeginHandler>(*o));
    dragMove_ = Handle<Component>(On<DragMoveHandler>(*o));
    dragEnd_ = Handle<Component>(On<DragEndHandler>(*o));
    break;
  }
  data_.pressTarget = Handle<GameObject>(press ? &press->gameObject() : hit);
  Deliver<PressHandler>(press, "the press handler", [&](PressHandler& h) { h.OnPress(data_); });
}

void PointerEventSystem::Move(glm::vec2 position) {
  if (!down_) return;
  data_.delta = position - data_.position;
  data_.position = position;
  const bool canDrag = dragBegin_.alive() || dragMove_.alive() || dragEnd_.alive();
  if (!data_.dragging && canDrag && glm::distance(position, data_.pressPosition) >= kDragThreshold) {
    data_.dragging = true;
    Deliver<DragBeginHandler>(dragBegin_.get(), "the drag-begin handler", [&](DragBeginHandler& h) { h.OnDragBegin(data_); });
  }
  if (data_.dragging)
    Deliver<DragMoveHandler>(dragMove_.get(), "the drag handler", [&](DragMoveHandler& h) { h.OnDragMove(data_); });
}

void PointerEventSystem::Release(World& world, glm::vec2 position) {
  if (!down_) return;
  down_ = false;
  data_.delta = position - data_.position;
  data_.position = position;
  GameObject* hit = TopmostHit(world, position);
  data_.hit = Handle<GameObject>(hit);
  Deliver<ReleaseHandler>(releaseReceiver_.get(), "the release handler", [&](ReleaseHandler& h) { h.OnRelease(data_); });
  if (!data_.dragging && clickReceiver_.alive() && Bubble<ClickHandler>(hit) == clickReceiver_.get())
    Deliver<ClickHandler>(clickReceiver_.get(), "the click handler", [&](ClickHandler& h) { h.OnClick(data_); });
  if (data_.dragging)
    Deliver<DragEndHandler>(dragEnd_.get(), "the drag-end handler", [&](DragEndHandler& h) { h.OnDragEnd(data_); });
  DropCaptures();
  data_.dragging = false;
}

void PointerEventSystem::DropCaptures() {
  releaseReceiver_.Reset();
  clickReceiver_.Reset();
  dragBegin_.Reset();
  dragMove_.Reset();
  dragEnd_.Reset();
}

void PointerEventSystem::CancelDrag() { DropCaptures(); }

void PointerEventSystem::ForceRelease() {
  if (!down_) return;
  Deliver<ReleaseHandler>(releaseReceiver_.get(), "the release handler", [&](ReleaseHandler& h) { h.OnRelease(data_); });
  if (data_.dragging)
    Deliver<DragEndHandler>(dragEnd_.get(), "the drag-end handler", [&](DragEndHandler& h) { h.OnDragEnd(data_); });
  DropCaptures();
  // The finger is still down: its later moves and release belong to no one.
}

void PointerEventSystem::OnLiveChanged(Component& component, bool live) {
  if (live) return;
  for (Handle<Component>* capture : {&releaseReceiver_, &clickReceiver_, &dragBegin_, &dragMove_, &dragEnd_})
    if (capture->get() == &component) capture->Reset();
}

void PointerEventSystem::OnObjectDestroyed(Object& object) {
  for (Handle<Component>* capture : {&releaseReceiver_, &clickReceiver_, &dragBegin_, &dragMove_, &dragEnd_})
    if (capture->get() == &object) capture->Reset();
}

}  // namespace engine
