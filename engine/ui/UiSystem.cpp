/*
 * Tracks live canvases and serves drawing and raycasts from that one list. Component notifications
 * keep the list and the rects' live parts current, after a single catch-up scan for what was live
 * earlier. ScreenCanvases gives the order that both painting and hit testing follow, so what is
 * drawn on top is also hit first. Handles are resolved at each use, and those that yield null are
 * skipped.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiSystem& UiSystem::Ensure(World& world) {
  UiSystem* ui = world.GetSystem<UiSystem>();
  if (!ui) {
    ui = &world.AddSystem<UiSystem>();
    // The scan is needed only for a system added just now; one found in the world is left as it
    // is.
    ui->CatchUp(world);
  }
  if (!world.GetSystem<PointerEventSystem>()) world.AddSystem<PointerEventSystem>();
  ui->ConnectRenderer(world, false);
  return *ui;
}

UiSystem& UiSystem::Install(World& world) {
  UiSystem& ui = Ensure(world);
  // Ensure connects only to a render system that already exists; this call makes one if needed,
  // and does nothing when the layer is connected.
  ui.ConnectRenderer(world, true);
  return ui;
}

void UiSystem::ConnectRenderer(World& world, bool create) {
  // Ensure, Install and BeforeFrame all come through here, so the flag keeps the draw source from
  // being added twice, which would paint the UI twice.
  if (drawing_) return;
  RenderSystem* render = world.GetSystem<RenderSystem>();
  if (!render && create) render = &RenderSystem::Of(world);
  if (!render) return;
  render->AddSource(kUiLayer, [this](World& w, DrawList& list) { Draw(w, list); });
  drawing_ = true;
}

// Parts that went live before this system existed never told it.
void UiSystem::CatchUp(World& world) {
  if (caughtUp_) return;
  caughtUp_ = true;
  world.ForEachObject([&](GameObject& object) {
    if (RectTransform* rect = RectTransform::Of(object)) rect->RefreshLiveParts();
    for (auto& c : object.components())
      if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->isActiveAndEnabled())
        canvases_.emplace_back(canvas);
  });
}

void UiSystem::OnLiveChanged(Component& component, bool live) {
  const bool isGraphic = dynamic_cast<Graphic*>(&component) != nullptr;
  const bool isGroup = !isGraphic && dynamic_cast<CanvasGroup*>(&component) != nullptr;
  const bool isRect = dynamic_cast<RectTransform*>(&component) != nullptr;
  if (isGraphic || isGroup || isRect) {
    // Called whichever way the part changed; the live argument matters only for canvases below.
    if (RectTransform* rect = RectTransform::Of(component.gameObject())) rect->RefreshLiveParts();
    return;
  }
  if (auto* canvas = dynamic_cast<Canvas*>(&component)) {
    // Erasing first keeps a canvas listed once even if it is reported live twice. A canvas enabled
    // again moves to the end, which decides its place among equal sorting orders.
    std::erase(canvases_, Handle<Canvas>(canvas));
    if (live) canvases_.emplace_back(canvas);
  }
}

void UiSystem::OnObjectDestroyed(Object& object) {
  if (auto* canvas = dynamic_cast<Canvas*>(&object)) std::erase(canvases_, Handle<Canvas>(canvas));
}

std::vector<Canvas*> UiSystem::ScreenCanvases() {
  std::vector<Canvas*> out;
  for (auto& h : canvases_)
    if (Canvas* c = h.get(); c && c->isScreenSpace() && c->isRoot()) out.push_back(c);
  // Stable, so canvases with equal sorting order keep their list order from one call to the next
  // and do not swap places between painting and raycasting.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UiSystem::RefreshCanvases() {
  for (Canvas* c : ScreenCanvases()) c->Refresh();
}

void UiSystem::BeforeFrame(World& world) {
  // A render system added after the first canvas still gets the UI layer.
  ConnectRenderer(world, false);
  RefreshCanvases();
}

void UiSystem::Draw(World&, DrawList& list) {
  for (Canvas* c : ScreenCanvases()) {
    c->Refresh();
    c->Paint(list, c->projection());
  }
}

// ---- raycast ---------------------------------------------------------------------------------------------------

namespace {

void CollectHits(Canvas& canvas, glm::vec2 point, std::vector<RaycastHit>& out) {
  // Marks where this canvas's hits begin, so the reversal at the end leaves earlier canvases
  // alone: with A, B already in the list and C, D drawn in that order, the result is A, B, D, C.
  const size_t first = out.size();
  CanvasWalk::Run(canvas, canvas.projection(), [&](const UiNode& node) {
    // A group that lets hits fall through does so for its whole subtree.
    if (!node.blocksRaycasts) return false;
    bool tested = false, inside = false;
    for (const auto& handle : node.rect.liveGraphics()) {
      Graphic* g = handle.get();
      if (!g || !g->raycastTarget) continue;
      // The point is converted at most once per node, and only if some live graphic on it takes
      // raycasts.
      if (!tested) {
        tested = true;
        const auto local = ui_geometry::ScreenToPlane(node.toScreen, point);
        inside = local && node.localRect.Contains(*local);
      }
      if (inside) out.push_back({g, &node.object, &canvas});
    }
    return true;
  });
  // Drawn last is on top.
  std::reverse(out.begin() + long(first), out.end());
}

}  // namespace

void UiSystem::RaycastAll(World& world, glm::vec2 point, std::vector<RaycastHit>& out) {
  out.clear();
  std::vector<Canvas*> screen = ScreenCanvases();
  // Walked backwards because the list is in draw order while hits are wanted topmost first.
  for (auto it = screen.rbegin(); it != screen.rend(); ++it) CollectHits(**it, point, out);
  // World canvases lie under the whole screen UI; nearer ones on top.
  std::vector<std::pair<float, Canvas*>> worldCanvases;
  for (auto& h : canvases_)
    if (Canvas* c = h.get(); c && !c->isScreenSpace() && c->isRoot())
      if (const Camera* cam = c->viewCamera())
        worldCanvases.emplace_back(cam->WorldToScreen(c->transform().position()).z, c);
  // Sorted by the screen-space z of the canvas's own position, smallest first, so one depth stands
  // for the whole canvas. A canvas without a view camera was left out above and gets no hits.
  std::stable_sort(worldCanvases.begin(), worldCanvases.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, c] : worldCanvases) CollectHits(*c, point, out);
  (void)world;
}

std::vector<RaycastHit> UiSystem::Raycast(World& world, glm::vec2 screenPoint) {
  std::vector<RaycastHit> hits;
  // A world without a UI system gives an empty result; asking does not add one.
  if (UiSystem* ui = world.GetSystem<UiSystem>()) ui->RaycastAll(world, screenPoint, hits);
  return hits;
}

}  // namespace engine
