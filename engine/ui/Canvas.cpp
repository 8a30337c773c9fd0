/*
 * Places canvases for the current screen, maps points between world, screen and canvas space, and
 * paints the element tree. For screen canvases Refresh sets the rect's size and the transform, and
 * the conversions read that transform, so they are only as current as the last Refresh. viewCamera
 * picks the camera for placement, projection and rays alike; when it finds none, all three use the
 * overlay layout. Paint hands a projection to CanvasWalk, which calls back with an element's
 * matrix and accumulated alpha.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// ---- projection ------------------------------------------------------------------------------------------------

glm::vec3 ScreenProjection::Project(glm::vec3 world) const {
  const glm::vec4 h = worldToScreen * glm::vec4(world, 1);
  // A point level with the camera has w near 0; moving it to 1e-9 with its sign kept avoids a
  // division by zero. The returned depth is the untouched w.
  const float w = std::abs(h.w) < 1e-9f ? (h.w < 0 ? -1e-9f : 1e-9f) : h.w;
  return {h.x / w, h.y / w, h.w};
}

ScreenProjection ScreenProjection::Overlay(float screenHeight) {
  // Screen y = screenHeight - world y: on a screen 1920 pixels high, world y 1900 lands at screen
  // y 20. The bottom row stays 0, 0, 0, 1, so the depth comes out as 1.
  glm::mat4 m(1);
  m[1][1] = -1;
  m[3][1] = screenHeight;
  return {m};
}

Ray ScreenProjection::OverlayRay(float screenHeight, glm::vec2 screen) {
  // Undoes Overlay's flip, then looks along +z from well before the z = 0 plane on which Refresh
  // puts an overlay canvas.
  return {{screen.x, screenHeight - screen.y, -1e4f}, {0, 0, 1}};
}

ScreenProjection ScreenProjection::Perspective(const Camera& camera) {
  const Screen& screen = camera.world().screen;
  const float width = float(screen.width), height = float(screen.height);
  const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  // A 60 degree field of view on 1920 pixels of height gives 1920 / (2 * 0.577), about 1663.
  const float focal = height > 0 ? height / (2 * tanHalf) : 1;
  const Transform& t = camera.transform();
  const glm::mat4 view = glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(glm::mat4(1), -t.position());
  // Camera space -> (x * depth, y * depth, depth, depth): screen x = W/2 + focal * x / z, y = H/2 - focal * y / z.
  glm::mat4 k(0);
  k[0][0] = focal;
  // glm indexes the column first, so this is the z column: the half width is multiplied by the
  // depth and survives the later divide by w.
  k[2][0] = width * 0.5f;
  k[1][1] = -focal;
  k[2][1] = height * 0.5f;
  k[2][2] = 1;
  k[2][3] = 1;
  return {k * view};
}

// ---- the canvas ------------------------------------------------------------------------------------------------

Canvas& Canvas::CreateObject(World& world, std::string name, CanvasMode mode, GameObject* parent) {
  GameObject& object = world.CreateObject(std::move(name), parent);
  // The rect goes on first, so OnCreate finds it instead of adding one.
  object.AddComponent<RectTransform>();
  Canvas& canvas = object.AddComponent<Canvas>(mode);
  canvas.Refresh();
  return canvas;
}

Canvas* Canvas::ForObject(const GameObject& object) {
  Canvas* found = nullptr;
  // Does not stop at the first canvas: the last one found is the outermost. Disabled canvases
  // count too.
  for (const GameObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

bool Canvas::isRoot() const { return ForObject(gameObject()) == this; }

float Canvas::ScreenScaleFactor(const Screen& screen) {
  // On 1440 x 1920 the ratios are 1.33 and 1, so the factor is 1 and the canvas is 1440 x 1920
  // units: the tighter axis keeps its reference length and the other gains room.
  const float factor = std::min(float(screen.width) / kReferenceResolution.x, float(screen.height) / kReferenceResolution.y);
  // A screen with a zero side would give 0, and Refresh divides by this factor.
  return factor > 0 ? factor : 1.f;
}

float Canvas::scaleFactor() const { return ScreenScaleFactor(world().screen); }

glm::vec2 Canvas::size() const { return rectTransform().size(); }

RectTransform& Canvas::rectTransform() const {
  RectTransform* rect = RectTransform::Of(gameObject());
  assert(rect && "a canvas object has a RectTransform (Canvas::OnCreate adds one)");
  return *rect;
}

Camera* Canvas::viewCamera() const {
  if (mode == CanvasMode::Overlay) return nullptr;
  if (Camera* c = camera.get(); c && c->isActiveAndEnabled()) return c;
  return Camera::Main(world());
}

void Canvas::OnCreate() {
  if (!RectTransform::Of(gameObject())) gameObject().AddComponent<RectTransform>();
  UiSystem::Ensure(world());
}

void Canvas::OnEnabled() { Refresh(); }

void Canvas::Refresh() {
  if (mode == CanvasMode::World || !isRoot()) return;
  RectTransform* rect = RectTransform::Of(gameObject());
  if (!rect) return;
  const Screen& screen = world().screen;
  const float factor = scaleFactor();
  // The overlay position below is the screen centre and the camera position lies on the view axis,
  // so the pivot must be the rect's centre.
  if (rect->pivot() != glm::vec2(0.5f)) rect->SetPivot(glm::vec2(0.5f));
  const glm::vec2 canvasSize = glm::vec2(screen.width, screen.height) / factor;
  if (rect->size() != canvasSize) rect->SetSize(canvasSize);

  Transform& t = transform();
  float worldScale = factor;
  const Camera* cam = mode == CanvasMode::Camera ? viewCamera() : nullptr;
  if (cam) {
    const Transform& ct = cam->transform();
    t.SetPosition(ct.position() + ct.forward() * planeDistance);
    t.SetRotation(ct.rotation());
    worldScale = factor * cam->UnitsPerPixel(planeDistance);
  } else {
    // Camera mode without a usable camera also lands here; projection() falls back to the overlay
    // in the same case, so layout and drawing agree.
    t.SetPosition({screen.width * 0.5f, screen.height * 0.5f, 0});
    t.SetRotation(glm::quat(1, 0, 0, 0));
  }
  const Transform* parent = t.parent();
  const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1);
  // Cancels the parent's scale: a worldScale of 2 under a parent scaled by 4 gives a local scale
  // of 0.5.
  t.SetLocalScale(glm::vec3(worldScale) / parentScale);
}

ScreenProjection Canvas::projection() const {
  if (const Camera* cam = viewCamera()) return ScreenProjection::Perspective(*cam);
  return ScreenProjection::Overlay(float(world().screen.height));
}

Ray Canvas::ScreenRay(glm::vec2 screen) const {
  if (const Camera* cam = viewCamera()) return cam->ScreenPointToRay(screen);
  return ScreenProjection::OverlayRay(float(world().screen.height), screen);
}

glm::vec3 Canvas::WorldToScreen(glm::vec3 world) const { return projection().Project(world); }

glm::vec3 Canvas::ScreenToWorld(glm::vec2 screen) const {
  const glm::mat4 toWorld = transform().localToWorld();
  auto local = ui_geometry::IntersectLocalPlane(toWorld, ScreenRay(screen));
  // A ray that misses the plane yields the canvas origin, the same point ScreenToCanvas reports as
  // (0, 0).
  if (!local) return transform().position();
  return glm::vec3(toWorld * glm::vec4(*local, 1));
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
  auto local = ui_geometry::IntersectLocalPlane(transform().localToWorld(), ScreenRay(screen));
  return local ? glm::vec2(*local) : glm::vec2(0);
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
  return glm::vec2(WorldToScreen(transform().TransformPoint(glm::vec3(canvasPoint, 0))));
}

// ---- drawing ---------------------------------------------------------------------------------------------------

void Canvas::Paint(DrawList& list, const ScreenProjection& projection) const {
  const double realTime = world().time.realTime;
  CanvasWalk::Run(*this, projection, [&](const UiNode& node) {
    // Alpha is a product down the tree, so a fully faded element hides its whole subtree.
    if (node.alpha <= 0) return false;
    const auto& graphics = node.rect.liveGraphics();
    if (graphics.empty()) return true;
    UiPaint paint{list, node.toScreen, node.localRect, node.alpha, 1, realTime};
    // Font sizes follow what one canvas unit measures on screen at the element (scaled or far away); the longer
    // axis, so a card turning about one axis squashes its label instead of shrinking the font.
    const glm::vec2 centre = node.localRect.center();
    auto o = ui_geometry::ToScreen(node.toScreen, centre);
    auto x = ui_geometry::ToScreen(node.toScreen, centre + glm::vec2(1, 0));
    auto y = ui_geometry::ToScreen(node.toScreen, centre + glm::vec2(0, 1));
    // Without all three screen points the element is not painted, but its children are still
    // visited.
    if (!o || !x || !y) return true;
    paint.pixelsPerUnit = std::max(glm::length(*x - *o), glm::length(*y - *o));
    for (const auto& handle : graphics)
      if (const Graphic* g = handle.get())
        Guarded([&] { g->Paint(paint); },
                [&] { return TypeName(typeid(*g)) + " on '" + g->gameObject().path() + "' while drawing"; });
    return true;
  });
}

void Canvas::Draw(DrawList& list, const Camera& camera) const {
  // A nested canvas is painted by its root's walk; drawing it here as well would paint it twice.
  if (mode != CanvasMode::World || !isRoot()) return;
  const Camera* cam = this->camera.get();
  Paint(list, ScreenProjection::Perspective(cam && cam->isActiveAndEnabled() ? *cam : camera));
}

void Canvas::Describe(nlohmann::json& out) const {
  static constexpr const char* kModes[] = {"camera", "overlay", "world"};
  out["canvas"] = kModes[int(mode)];
  out["sortingOrder"] = sortingOrder;
}

}  // namespace engine
