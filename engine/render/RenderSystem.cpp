/*
 * Tracks the live renderers and cameras and, for each frame, lets every source append to one draw
 * list in layer order. OnLiveChanged and OnObjectDestroyed keep the tracking current, while
 * CatchUp walks the scene once for whatever was live earlier. The constructor registers two
 * sources that both end in DrawRenderers, which finds the main camera, sorts its share of the
 * renderers and draws them.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem::RenderSystem() {
  AddSource(kWorldLayer, [this](World& world, DrawList& list) { DrawRenderers(world, list, false); });
  AddSource(kOverlayLayer, [this](World& world, DrawList& list) { DrawRenderers(world, list, true); });
}

RenderSystem& RenderSystem::Of(World& world) {
  if (RenderSystem* existing = world.GetSystem<RenderSystem>()) return *existing;
  RenderSystem& added = world.AddSystem<RenderSystem>();
  // From now on every change is reported, so what is live is known without a scene walk.
  added.CatchUp(world);
  return added;
}

void RenderSystem::AddSource(int layer, Source source) {
  // upper_bound lands after the entries of the same layer: with layers 0 and 200 present, 100 goes
  // between them, and a second 100 goes behind the first.
  auto at = std::upper_bound(sources_.begin(), sources_.end(), layer,
                             [](int l, const Entry& e) { return l < e.layer; });
  sources_.insert(at, Entry{layer, std::move(source)});
}

const DrawList& RenderSystem::BuildFrame(World& world) {
  CatchUp(world);
  list_.Clear();
  for (auto& e : sources_) e.source(world, list_);
  // The caller gets a reference to the system's own list, which the next BuildFrame clears and
  // refills.
  return list_;
}

void RenderSystem::CatchUp(World& world) {
  if (caughtUp_) return;
  // The walk happens once. It can meet objects that OnLiveChanged has already reported, so Track
  // and the camera search below both skip duplicates.
  caughtUp_ = true;
  for (Renderer* r : world.FindObjectsOfType<Renderer>())
    if (r->isActiveAndEnabled()) Track(*r);
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled() && std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end())
      cameras_.push_back(c);
}

void RenderSystem::Track(Renderer& renderer) {
  if (rendererIndex_.count(&renderer)) return;
  rendererIndex_.emplace(&renderer, renderers_.size());
  renderers_.push_back({&renderer, nextSince_++});
}

// Removes in constant time by moving the last entry into the gap; an untracked renderer is
// ignored.
void RenderSystem::Untrack(const Renderer& renderer) {
  auto it = rendererIndex_.find(&renderer);
  if (it == rendererIndex_.end()) return;
  const size_t index = it->second;
  rendererIndex_.erase(it);
  // Order lives in `since`, so the list itself may be shuffled.
  if (index + 1 != renderers_.size()) {
    // With three entries and index 0 removed, the last one moves to 0 and its stored index changes
    // from 2 to 0. Doing this for the last entry itself would put its erased key back into the
    // map.
    renderers_[index] = renderers_.back();
    rendererIndex_[renderers_[index].renderer] = index;
  }
  renderers_.pop_back();
}

void RenderSystem::OnLiveChanged(Component& component, bool live) {
  if (auto* renderer = dynamic_cast<Renderer*>(&component)) {
    if (live)
      Track(*renderer);
    else
      Untrack(*renderer);
  } else if (auto* camera = dynamic_cast<Camera*>(&component)) {
    // Erasing first means a repeated live report cannot list a camera twice. It also means this
    // list follows activation order, not scene order.
    std::erase(cameras_, camera);
    if (live) cameras_.push_back(camera);
  }
}

// Drops the pointers kept here before they dangle. The casts need the object's full type, so this
// has to run before its destructor does.
void RenderSystem::OnObjectDestroyed(Object& object) {
  if (auto* renderer = dynamic_cast<Renderer*>(&object)) Untrack(*renderer);
  if (auto* camera = dynamic_cast<Camera*>(&object)) std::erase(cameras_, camera);
}

Camera* RenderSystem::mainCamera(World& world) {
  CatchUp(world);
  if (cameras_.size() == 1) return cameras_.front();
  // Several live cameras: the first in scene order, as Camera::Main finds it.
  return cameras_.empty() ? nullptr : Camera::Main(world);
}

void RenderSystem::Sort(const Camera& camera, bool overlay) {
  const glm::vec3 eye = camera.transform().position();
  const glm::vec3 forward = camera.transform().forward();
  // One buffer serves both layers and DrawOrder, so its contents hold only until the next Sort.
  sorted_.clear();
  for (const Tracked& t : renderers_) {
    if (t.renderer->overlay != overlay) continue;
    // Depth is measured along the view direction, not as straight distance, and is negative behind
    // the camera. With the eye at z = -10 looking along +z, a point at z = 5 has depth 15 and
    // draws before one at z = 0 with depth 10.
    const float depth = glm::dot(t.renderer->SortPoint() - eye, forward);
    sorted_.push_back({depth, t.renderer->sortingOrder, t.since, t.renderer});
  }
  // Far to near; at equal depth the higher sorting order draws later.
  std::sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) {
    // std::sort is not stable, but `since` is unique to each entry, so no two compare equal and
    // the order cannot flicker between frames.
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.since < b.since;
  });
}

std::vector<const Renderer*> RenderSystem::DrawOrder(World& world, bool overlay) {
  std::vector<const Renderer*> order;
  Camera* camera = mainCamera(world);
  if (!camera) return order;
  Sort(*camera, overlay);
  for (const Sorted& s : sorted_) order.push_back(s.renderer);
  return order;
}

void RenderSystem::DrawRenderers(World& world, DrawList& list, bool overlay) {
  Camera* camera = mainCamera(world);
  // Nothing on the battle field can be placed on screen without a camera.
  if (!camera) return;
  Sort(*camera, overlay);
  for (const Sorted& s : sorted_) {
    const Renderer& r = *s.renderer;
    // The description is passed as a callable, so its path string is not built here for every
    // draw.
    Guarded([&] { r.Draw(list, *camera); },
            [&] { return TypeName(typeid(r)) + " on '" + r.gameObject().path() + "' while drawing"; });
  }
}

}  // namespace engine
