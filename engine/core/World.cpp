/*
 * Owns the object trees and drives the frame. Step advances the clocks and runs the systems,
 * first-frame steps, per-frame steps and routines in a fixed order, then EndOfFrame carries out
 * the destruction and scene loads requested along the way. Component steps may add, switch off or
 * free objects, so the walks go by index or by Handle and check state again after a call.
 * Activate, BringUp and SetLive take an object from inactive to live; while building_ is above
 * zero this is held back, and BuildScene settles the tree afterwards.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::string Where(const Component& c, const char* step) {
  return std::string(step) + " of " + TypeName(typeid(c)) + " on '" + c.gameObject().path() + "'";
}

// The description is passed as a lambda, so the type name and path are put together only if
// Guarded asks for them.
template <typename F>
void Call(Component& c, const char* step, F&& f) {
  Guarded(std::forward<F>(f), [&] { return Where(c, step); });
}

// Engine systems stand behind the same boundary as components: one failing hook must not end the frame.
template <typename F>
void CallSystem(System& s, const char* hook, F&& f) {
  Guarded(std::forward<F>(f), [&] { return std::string(hook) + " of " + TypeName(typeid(s)); });
}

}  // namespace

// The scheduler keeps a reference to this clock, so it sees each update made in Step.
World::World() : routines_(time) {}

World::~World() {
  // Routines end while their hosts still exist, as the destructors of their locals may reach into
  // the scene.
  routines_.StopAll();
  // Children before parents is not needed: destroying a root destroys its subtree.
  while (!roots_.empty()) DestroyNow(*roots_.back());
  while (!templates_.empty()) DestroyNow(*templates_.back());
  // Cleared last, because destroying the objects above still calls OnObjectDestroyed on the
  // systems.
  systems_.clear();
}

// ---- objects ---------------------------------------------------------------------------------------------------

GameObject& World::NewObject(std::string name, GameObject* parent, bool isTemplate) {
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  // A part of a template is a template too, whatever the caller asked for. This must be set before
  // attaching, which picks the owning list by it.
  object->isTemplate_ = isTemplate || (parent && parent->isTemplate_);
  object->table_ = &objects_;
  object->id_ = objects_.Register(object.get());
  GameObject& ref = *object;
  AttachToParent(std::move(object), parent);
  // Setting the flag is enough here: a new object has no components or children to bring up.
  // During a build it stays off until Settle.
  if (!ref.isTemplate_ && !building_ && (!parent || parent->activeInHierarchy_)) ref.activeInHierarchy_ = true;
  return ref;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  // The negated text is always false, so it only serves to show up in the assertion message.
  assert(!parent || !parent->isTemplate_ || !"use CreateTemplate for parts of a template");
  return NewObject(std::move(name), parent, false);
}

GameObject& World::CreateTemplate(std::string name, GameObject* parent) {
  return NewObject(std::move(name), parent, true);
}

void World::AttachToParent(std::unique_ptr<GameObject> object, GameObject* parent) {
  object->parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(object));
  else if (object->isTemplate_)
    templates_.push_back(std::move(object));
  else
    roots_.push_back(std::move(object));
}

// Hands ownership to the caller, who must attach the object again or let it be freed.
std::unique_ptr<GameObject> World::DetachFromParent(GameObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : (object.isTemplate_ ? templates_ : roots_);
  // Short-lived objects (bullets, pickups) sit near the end: search from there.
  auto rit = std::find_if(list.rbegin(), list.rend(), [&](auto& p) { return p.get() == &object; });
  assert(rit != list.rend());
  // The base of a reverse iterator lies one element further on. For B in [A, B, C], rit.base() is
  // C, and stepping rit once more gives B.
  auto it = std::next(rit).base();
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void World::Reparent(GameObject& object, GameObject* parent, bool keepWorld) {
  if (object.parent_ == parent) return;
  // Walks up from the new parent; meeting the object itself means the move would close a loop.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == &object) {
      log::Error("Cannot make '{}' a child of its own descendant '{}'", object.path(), parent->path());
      return;
    }
  if (parent && parent->isTemplate_ != object.isTemplate_) {
    log::Error("Cannot move '{}' between a template and the scene", object.path());
    return;
  }
  // Read before detaching, since these values depend on the old parent.
  const glm::vec3 position = object.transform_.position();
  const glm::quat rotation = object.transform_.rotation();
  const glm::vec3 scale = object.transform_.lossyScale();
  const bool wasActive = object.activeInHierarchy_;
  auto owned = DetachFromParent(object);
  AttachToParent(std::move(owned), parent);
  if (keepWorld) {
    object.transform_.SetPosition(position);
    object.transform_.SetRotation(rotation);
    const glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1);
    // World scale 6 under a parent scaled 2 gives local 3. On an axis where the parent is 0, the
    // world value is kept rather than dividing by zero.
    object.transform_.scale_ = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                         parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                         parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
  }
  if (object.isTemplate_ || building_) return;
  // Steps run only if the effective state changes: a move between two active parents runs none.
  const bool nowActive = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (nowActive && !wasActive) Activate(object);
  if (!nowActive && wasActive) Deactivate(object);
}

void World::AttachComponent(GameObject& owner, std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = &owner;
  c.world_ = this;
  c.table_ = &objects_;
  c.id_ = objects_.Register(&c);
  owner.components_.push_back(std::move(component));
  // On an inactive owner, or during a build, the creation step waits for Activate or Settle.
  if (owner.activeInHierarchy_ && !building_) BringUp(c);
}

void World::KeepAcrossLoad(GameObject& object) {
  if (object.isTemplate_) return;
  // LoadSceneNow looks at the flag on roots only, so a nested object has to become a root to
  // survive.
  if (object.parent_) {
    log::Warning("'{}' is kept across scene loads as a root object", object.path());
    Reparent(object, nullptr, true);
  }
  object.keptAcrossLoad_ = true;
}

// ---- activation ------------------------------------------------------------------------------------------------

void World::SetActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  // For templates and during a build only the wish is recorded. The same holds under an inactive
  // parent, where it takes effect once the parent is activated.
  if (object.isTemplate_ || building_) return;
  const bool nowActive = active && (!object.parent_ || object.parent_->activeInHierarchy_);
  if (nowActive == object.activeInHierarchy_) return;
  if (nowActive)
    Activate(object);
  else
    Deactivate(object);
}

void World::Activate(GameObject& object) {
  // Set before the steps run, so children and components they add to this object are brought up
  // too.
  object.activeInHierarchy_ = true;
  BringUpThen(object, [this](GameObject& child) {
    if (child.activeSelf_ && !child.activeInHierarchy_) Activate(child);
  });
}

void World::BringUpThen(GameObject& object, const std::function<void(GameObject&)>& visitChild) {
  Handle<GameObject> self(object);
  // A step may add components or children, or switch the object off again: re-check as we go.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!self || !object.activeInHierarchy_) return;
    BringUp(*object.components_[i]);
  }
  // A snapshot by handle, because visiting one child may add, move or free others. Children
  // created later are activated by NewObject itself.
  std::vector<Handle<GameObject>> children;
  children.reserve(object.children_.size());
  for (auto& child : object.children_) children.emplace_back(*child);
  for (auto& child : children) {
    if (!self || !object.activeInHierarchy_) return;
    // A child moved elsewhere meanwhile is skipped, as Reparent has already settled its state.
    if (GameObject* c = child.get(); c && c->parent_ == &object) visitChild(*c);
  }
}

void World::Deactivate(GameObject& object) {
  // Cleared first, so the steps below see the object as off and a BringUpThen still walking it
  // stops at its next check.
  object.activeInHierarchy_ = false;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // Stopped before the when-disabled step, so no routine of this component is resumed after it
    // has been switched off.
    routines_.StopAllOn(c);
    SetLive(c, false);
  }
  for (size_t i = 0; i < object.children_.size(); ++i)
    if (object.children_[i]->activeInHierarchy_) Deactivate(*object.children_[i]);
}

void World::BringUp(Component& c) {
  if (c.isDestroying()) return;
  if (!c.created_) {
    // Marked before the call, so a creation step that switches its own object off and on does not
    // run a second time.
    c.created_ = true;
    if (c.wantsFrame_) {
      // Appended past the end of a walk in progress, so it gets no per-frame step in the frame it was made.
      c.frameSlot_ = uint32_t(frameList_.size());
      c.inFrameList_ = true;
      frameList_.push_back(&c);
    }
    Call(c, "the creation step", [&] { c.OnCreate(); });
  }
  // Tested after the creation step, which may have disabled the component or deactivated its
  // owner. A disabled component is still created, just not made live.
  if (c.enabled_ && c.owner_->activeInHierarchy_) SetLive(c, true);
}

void World::SetLive(Component& c, bool live) {
  if (c.live_ == live) return;
  c.live_ = live;
  if (live) {
    // Switching off and on before the first frame queues the component twice; RunFirstFrames skips
    // the second entry because it has started by then.
    if (!c.started_) firstFrameQueue_.emplace_back(c);
    Call(c, "the when-enabled step", [&] { c.OnEnabled(); });
  } else {
    Call(c, "the when-disabled step", [&] { c.OnDisabled(); });
  }
  // Passes the current state, not the argument: if OnEnabled disables the component again, systems
  // hear false from both the inner and the outer call, never a stale true.
  for (auto& s : systems_) CallSystem(*s, "OnLiveChanged", [&] { s->OnLiveChanged(c, c.live_); });
}

void World::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // Without creation or an active owner only the flag changes, and BringUp reads it later. Unlike
  // Deactivate, disabling does not itself stop the component's routines.
  if (!c.created_ || !c.owner_ || !c.owner_->activeInHierarchy_) return;
  SetLive(c, enabled);
}

// ---- copies ----------------------------------------------------------------------------------------------------

GameObject& World::CloneTree(const GameObject& original, std::vector<std::pair<const Object*, Object*>>& counterparts) {
  std::unique_ptr<GameObject> copy(new GameObject(*this, original.name_));
  copy->table_ = &objects_;
  copy->id_ = objects_.Register(copy.get());
  copy->activeSelf_ = original.activeSelf_;
  copy->transform_.position_ = original.transform_.position_;
  copy->transform_.rotation_ = original.transform_.rotation_;
  copy->transform_.scale_ = original.transform_.scale_;
  // Each original is paired with its copy, so Instantiate can redirect references once the whole
  // tree exists.
  counterparts.emplace_back(&original, copy.get());
  for (auto& c : original.components_) {
    // Without a clone function, or when it returns null, the component is reported and left out
    // while the rest of the tree is still copied.
    std::unique_ptr<Component> cc = c->clone_ ? c->clone_(*c) : nullptr;
    if (!cc) {
      log::Error("{} on '{}' cannot be copied; the copy goes without it", TypeName(typeid(*c)), original.path());
      continue;
    }
    cc->clone_ = c->clone_;
    cc->wantsFrame_ = c->wantsFrame_;
    cc->wantsFirstFrame_ = c->wantsFirstFrame_;
    cc->owner_ = copy.get();
    cc->world_ = this;
    cc->table_ = &objects_;
    cc->id_ = objects_.Register(cc.get());
    counterparts.emplace_back(c.get(), cc.get());
    copy->components_.push_back(std::move(cc));
  }
  GameObject& ref = *copy;
  for (auto& child : original.children_) {
    GameObject& cc = CloneTree(*child, counterparts);
    std::unique_ptr<GameObject> owned(&cc);  // CloneTree hands back an unattached object
    owned->parent_ = &ref;
    ref.children_.push_back(std::move(owned));
  }
  // Ownership leaves with the reference, so the caller has to wrap it in a unique_ptr.
  return *copy.release();
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
  std::vector<HandleBase*> recorded;
  std::vector<std::pair<const Object*, Object*>> counterparts;
  objects_.cloneRecording = &recorded;
  GameObject* copy = nullptr;
  {
    // Ends recording even if cloning throws, and before the creation steps below make handles of
    // their own.
    struct StopRecording {
      ObjectTable& table;
      ~StopRecording() { table.cloneRecording = nullptr; }
    } stop{objects_};
    copy = &CloneTree(original, counterparts);
  }
  // Point every reference into the original at the copy's own part.
  std::unordered_map<const Object*, Object*> map(counterparts.begin(), counterparts.end());
  // A handle to a child of the original now points at the copy's child; one to an object outside
  // the original has no entry in the map and stays as it is.
  for (HandleBase* h : recorded)
    if (auto it = map.find(h->object()); it != map.end()) h->Retarget(it->second);

  copy->name_ += "(Clone)";
  copy->isTemplate_ = false;
  std::unique_ptr<GameObject> owned(copy);
  // Parts of the copy were made as scene objects; only the root needed attaching.
  AttachToParent(std::move(owned), parent && !parent->isTemplate_ ? parent : nullptr);
  // The creation steps run only now, when references are redirected and the parent is in place.
  if (!building_ && copy->activeSelf_ && (!copy->parent_ || copy->parent_->activeInHierarchy_)) Activate(*copy);
  return *copy;
}

GameObject& World::Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                               GameObject* parent) {
  // Place the copy before its creation steps run, as they may read where they are.
  const bool wasActive = original.activeSelf_;
  // The copy takes this flag, so the call below leaves it inactive. It is written directly, as
  // SetActive would run steps on the original, and the guard puts it back even after an exception.
  const_cast<GameObject&>(original).activeSelf_ = false;
  GameObject* copy = nullptr;
  {
    struct Restore {
      GameObject& object;
      bool active;
      ~Restore() { object.activeSelf_ = active; }
    } restore{const_cast<GameObject&>(original), wasActive};
    copy = &Instantiate(original, parent);
  }
  copy->transform_.SetPosition(position);
  copy->transform_.SetRotation(rotation);
  // A copy of an inactive original stays inactive.
  if (wasActive) SetActive(*copy, true);
  return *copy;
}

// ---- destruction -----------------------------------------------------------------------------------------------

void World::Destroy(GameObject& object, float delay) {
  // The delay is in game seconds, so it stretches with the time scale. The object is not marked as
  // being destroyed until it falls due.
  if (delay > 0) {
    delayedDestroys_.push_back({Handle<GameObject>(object), time.gameTime + delay});
    return;
  }
  if (object.destroying_) return;
  // The mark drops repeated requests; the object itself stays usable until EndOfFrame.
  object.destroying_ = true;
  pendingDestroys_.emplace_back(object);
}

void World::Destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  pendingComponentDestroys_.emplace_back(component);
}

// Runs the destroy steps from parent to children while the whole tree is still intact, before
// UnregisterTree takes any part out. Components that were never created are passed over.
void World::CallDestroyed(GameObject& object) {
  object.destroying_ = true;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    c.destroying_ = true;
    routines_.StopAllOn(c);
    if (c.created_) Call(c, "the destroy step", [&] { c.OnDestroyed(); });
  }
  for (size_t i = 0; i < object.children_.size(); ++i) CallDestroyed(*object.children_[i]);
}

void World::UnregisterTree(GameObject& object) {
  for (auto& child : object.children_) UnregisterTree(*child);
  for (auto& c : object.components_) {
    // Repeated here because a destroy step may have started new routines after CallDestroyed
    // stopped the old ones.
    routines_.StopAllOn(*c);
    for (auto& s : systems_) CallSystem(*s, "OnObjectDestroyed", [&] { s->OnObjectDestroyed(*c); });
    LeaveFrameList(*c);
    objects_.Unregister(c->id_);
  }
  for (auto& s : systems_) CallSystem(*s, "OnObjectDestroyed", [&] { s->OnObjectDestroyed(object); });
  objects_.Unregister(object.id_);
}

// The order is when-disabled steps, destroy steps, detaching, unregistering, freeing. The handle
// is checked after each round of steps, since they may have freed the object already.
void World::DestroyNow(GameObject& object) {
  Handle<GameObject> self(object);
  if (object.activeInHierarchy_) Deactivate(object);
  if (!self) return;
  CallDestroyed(object);
  if (!self) return;
  auto owned = DetachFromParent(object);
  UnregisterTree(*owned);
  owned.reset();
}

void World::DestroyComponentNow(Component& c) {
  GameObject& owner = *c.owner_;
  routines_.StopAllOn(c);
  SetLive(c, false);
  if (c.created_) Call(c, "the destroy step", [&] { c.OnDestroyed(); });
  // The two steps above may have started routines, which must not outlive their host.
  routines_.StopAllOn(c);
  for (auto& s : systems_) CallSystem(*s, "OnObjectDestroyed", [&] { s->OnObjectDestroyed(c); });
  LeaveFrameList(c);
  objects_.Unregister(c.id_);
  // This frees the component, so c must not be used past this line.
  std::erase_if(owner.components_, [&](auto& p) { return p.get() == &c; });
}

// ---- scenes ----------------------------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
  // The first scene registered becomes the default. The name is copied here, before the next line
  // moves it away.
  if (firstScene_.empty()) firstScene_ = name;
  scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void World::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    log::Error("There is no scene named '{}'", name);
    return;
  }
  // Only noted down: EndOfFrame does the loading, and a later request in the same frame replaces
  // this one.
  pendingScene_ = std::string(name);
}

void World::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) throw LoadError("There is no scene named '" + std::string(name) + "'");
  if (inFrame_) {
    // Freeing the scene now would free the very step that asked for it.
    log::Warning("Scene '{}' is loaded at the end of this frame, not in the middle of it", name);
    pendingScene_ = std::string(name);
    return;
  }
  // Collected by handle first, as DestroyNow changes roots_ and its steps may free other roots.
  std::vector<Handle<GameObject>> leaving;
  for (auto& root : roots_)
    if (!root->keptAcrossLoad_) leaving.emplace_back(*root);
  for (auto& h : leaving)
    if (GameObject* o = h.get()) DestroyNow(*o);
  BuildScene(std::string(name));
}

void World::BuildScene(const std::string& name) {
  sceneName_ = name;
  {
    // Lowers the count even if the builder throws. Being a count, it keeps activation held back
    // when one build runs inside another.
    struct Building {
      int& depth;
      ~Building() { --depth; }
    } guard{++building_};
    scenes_.find(name)->second(*this);
  }
  // Every creation step of the new scene runs before any first-frame step, in hierarchy order. Kept objects are
  // settled too: the builder may have added to them or switched them while activation was held back.
  std::vector<Handle<GameObject>> roots;
  roots.reserve(roots_.size());
  for (auto& root : roots_) roots.emplace_back(*root);
  for (auto& h : roots)
    if (GameObject* o = h.get(); o && !o->parent_) Settle(*o);
}

// Brings an object's real state in line with its flags after a build: switches it off, activates
// it, or, if it was active already, goes on into its parts.
void World::Settle(GameObject& object) {
  const bool shouldBeActive = object.activeSelf_ && (!object.parent_ || object.parent_->activeInHierarchy_);
  if (!shouldBeActive) {
    if (object.activeInHierarchy_) Deactivate(object);
    return;
  }
  if (!object.activeInHierarchy_) {
    Activate(object);
    return;
  }
  // Components that are already live pass through BringUp unchanged, so only those added during
  // the build run their steps.
  BringUpThen(object, [this](GameObject& child) { Settle(child); });
}

// ---- the frame -------------------------------------------------------------------------------------------------

void World::RunFirstFrames() {
  // A first-frame step may make more components live; the loop gives them their first frame in
  // this same pass.
  while (!firstFrameQueue_.empty()) {
    std::vector<Handle<Component>> due;
    due.swap(firstFrameQueue_);
    for (auto& h : due) {
      Component* c = h.get();
      // One deactivated before its first frame is queued again when it comes back.
      if (!c || !c->live_ || c->started_) continue;
      // Set for every component, even one without a first-frame step, because RunFrames skips
      // those not started.
      c->started_ = true;
      if (c->wantsFirstFrame_) Call(*c, "the first-frame step", [&] { c->OnFirstFrame(); });
    }
  }
}

void World::RunFrames() {
  // The length is fixed up front, so components created by a per-frame step wait for the next
  // frame.
  const size_t count = frameList_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = frameList_[i];
    if (c && c->live_ && c->started_) Call(*c, "the per-frame step", [&] { c->OnFrame(); });
  }
  // Holes are closed only after the walk, because moving entries during it would skip or repeat
  // components. SIZE_MAX means there are none.
  if (firstFrameHole_ != SIZE_MAX) CompactFrameList();
}

void World::LeaveFrameList(Component& c) {
  if (!c.inFrameList_) return;
  // A hole, not an erase: a walk may be in progress, and the list keeps creation order.
  frameList_[c.frameSlot_] = nullptr;
  c.inFrameList_ = false;
  firstFrameHole_ = std::min<size_t>(firstFrameHole_, c.frameSlot_);
}

// With [A, hole, C, D] the first hole is 1: C moves to slot 1, D to slot 2 and the list shrinks to
// 3. Each moved component gets its new slot, which LeaveFrameList relies on.
void World::CompactFrameList() {
  // Only what follows the first hole moves; short-lived objects sit at the end, so this is usually brief.
  size_t kept = firstFrameHole_;
  for (size_t i = firstFrameHole_; i < frameList_.size(); ++i)
    if (Component* c = frameList_[i]) {
      c->frameSlot_ = uint32_t(kept);
      frameList_[kept++] = c;
    }
  frameList_.resize(kept);
  firstFrameHole_ = SIZE_MAX;
}

void World::EndOfFrame() {
  if (!delayedDestroys_.empty()) {
    // Entries not yet due go to the front and the due ones to the back, where they are cut off.
    // The order among them is not kept.
    auto due = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                              [&](const DelayedDestroy& d) { return d.at > time.gameTime + 1e-6; });
    std::vector<DelayedDestroy> now(due, delayedDestroys_.end());
    delayedDestroys_.erase(due, delayedDestroys_.end());
    for (auto& d : now)
      if (GameObject* o = d.object.get()) Destroy(*o);
  }
  // A destroy step may destroy more; keep going until nothing is left.
  while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    // Swapped out before the walk, since steps may queue more. A handle comes back null if its
    // target went with something destroyed earlier, such as a queued child of a queued parent.
    std::vector<Handle<Component>> components;
    components.swap(pendingComponentDestroys_);
    for (auto& h : components)
      if (Component* c = h.get()) DestroyComponentNow(*c);
    std::vector<Handle<GameObject>> objects;
    objects.swap(pendingDestroys_);
    for (auto& h : objects)
      if (GameObject* o = h.get()) DestroyNow(*o);
  }
  // Must be cleared before loading, or LoadSceneNow would put the scene off again.
  inFrame_ = false;
  if (!pendingScene_.empty()) {
    // Taken out first, so a load requested by the new scene's own steps is kept for the end of the
    // next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(name);
  }
}

void World::Step(double realDelta) {
  time.realDelta = float(realDelta);
  time.delta = float(realDelta * time.scale);
  time.realTime += realDelta;
  // In double, not the float delta, so at scale 1 both clocks read the same.
  time.gameTime += realDelta * double(time.scale);
  ++time.frame;
  input.BeginFrame();
  inFrame_ = true;
  try {
    for (size_t i = 0; i < systems_.size(); ++i)
      CallSystem(*systems_[i], "BeforeFrame", [&] { systems_[i]->BeforeFrame(*this); });
    // First-frame steps come before per-frame ones, so a component that starts now can get both in
    // one frame.
    RunFirstFrames();
    RunFrames();
    routines_.ResumeDue();
    for (size_t i = 0; i < systems_.size(); ++i)
      CallSystem(*systems_[i], "AfterFrame", [&] { systems_[i]->AfterFrame(*this); });
    EndOfFrame();
  } catch (const LoadError& e) {
    // A load error is fatal: the rest of the frame, including EndOfFrame, is dropped and the world
    // asks to quit.
    log::Error("❌ {}", e.what());
    fatalError_ = e.what();
    quitRequested_ = true;
  }
  // Also covers the error path, where EndOfFrame did not get to clear it.
  inFrame_ = false;
}

void World::SetAppPaused(bool paused) {
  if (appPaused_ == paused) return;
  appPaused_ = paused;
  // Gathered by handle before any step runs, because a pause step may change the tree being
  // walked.
  std::vector<Handle<Component>> live;
  ForEachObject([&](GameObject& o) {
    for (auto& c : o.components_)
      if (c->live_) live.emplace_back(*c);
  });
  for (auto& h : live)
    if (Component* c = h.get()) Call(*c, "the pause step", [&] { c->OnAppPause(paused); });
  for (auto& s : systems_) CallSystem(*s, "OnAppPause", [&] { s->OnAppPause(paused); });
}

// ---- search ----------------------------------------------------------------------------------------------------

void World::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  // Visits a parent before its children and leaves templates out. Going by index lets the visitor
  // append children, which are then visited too.
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    visit(o);
    for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
  };
  for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

// For "A/B/C" it looks for a root named A and asks it for "B/C". Roots may share a name, so a
// failed search moves on to the next match.
GameObject* World::FindByPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (auto& root : roots_)
    if (root->name_ == rootName) {
      if (slash == std::string_view::npos) return root.get();
      if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
  return nullptr;
}

}  // namespace engine
