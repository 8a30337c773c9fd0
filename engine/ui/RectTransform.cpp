/*
 * Computes UI rects on demand from anchors, pivot and size delta, with the Transform's local
 * position as the only stored position. Sizes come from a recursive walk up the parent rects, so
 * nothing has to be invalidated when a parent changes. Positions do not follow by themselves: a
 * setter that alters the size or pivot must rewrite the children's local positions, which
 * Relayout, SetOffsets and RelayoutChildren do. The screen queries build on the local rect, the
 * Transform's matrix and the canvas projection.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// The live-part caches are not copied: a copy's parts register as they go live.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_), pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_) {}

RectTransform& RectTransform::CreateObject(World& world, std::string name, GameObject* parent) {
  GameObject& object = world.CreateObject(std::move(name), parent);
  return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject().parent();
  return parent ? Of(*parent) : nullptr;
}

Canvas* RectTransform::canvas() const { return Canvas::ForObject(gameObject()); }

// ---- layout ----------------------------------------------------------------------------------------------------

RectTransform::Frame RectTransform::ParentFrame() const {
  // Only the direct parent object counts: if it has no RectTransform, this element is laid out as
  // a root, even with rects further up.
  const RectTransform* parent = parentRect();
  if (!parent) return Frame{};
  return parent->OwnFrame(parent->ParentFrame());
}

UiRect RectTransform::LocalRect(const Frame& parent) const {
  const glm::vec2 size = OwnFrame(parent).size;
  return UiRect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point in the parent's local space from which the anchored position is measured. For a
// 400x300 parent with pivot (0.5, 0.5), anchors (0, 0) to (1, 1) and own pivot (0, 0.5), the
// anchor rect runs from (-200, -150) to (200, 150) and the point is (-200, 0).
glm::vec2 RectTransform::AnchorReference(const Frame& parent) const {
  const glm::vec2 min = (anchorMin_ - parent.pivot) * parent.size;
  const glm::vec2 max = (anchorMax_ - parent.pivot) * parent.size;
  return min + (max - min) * pivot_;
}

glm::vec2 RectTransform::AnchoredPositionIn(const Frame& parent) const {
  return glm::vec2(transform().localPosition()) - AnchorReference(parent);
}

void RectTransform::PlaceIn(const Frame& parent, glm::vec2 anchoredPosition) {
  const glm::vec2 xy = AnchorReference(parent) + anchoredPosition;
  // Layout owns only x and y; z is written back as it was.
  transform().SetLocalPosition({xy.x, xy.y, transform().localPosition().z});
}

// The anchored position has to be read before the change, because it is derived from the local
// position through the old anchors and pivot. Children are touched only when the size or pivot
// differs afterwards. Moving both anchors from 0.5 to 1 shifts the element but leaves its frame
// alone, and the children follow through the Transform hierarchy.
template <typename Change>
void RectTransform::Relayout(Change&& change) {
  const Frame parent = ParentFrame();
  const glm::vec2 anchored = AnchoredPositionIn(parent);
  const Frame before = OwnFrame(parent);
  change();
  PlaceIn(parent, anchored);
  if (!(OwnFrame(parent) == before)) RelayoutChildren(before);
}

// Call this after the rect itself has changed, with its frame from before: the children's local
// positions still belong to the old frame and can only be read against it. If a parent with pivot
// 0.5 widens from 200 to 300, a child anchored to the right edge at -10 goes from local x 90 to
// 140. Recursion stops at children whose own frame is unchanged; children without a rect are
// skipped with all below them.
void RectTransform::RelayoutChildren(const Frame& oldFrame) {
  const Frame frame = OwnFrame(ParentFrame());
  const GameObject& object = gameObject();
  for (size_t i = 0; i < object.childCount(); ++i) {
    RectTransform* child = Of(object.child(i));
    if (!child) continue;
    const glm::vec2 anchored = child->AnchoredPositionIn(oldFrame);
    const Frame childBefore = child->OwnFrame(oldFrame);
    child->PlaceIn(frame, anchored);
    if (!(child->OwnFrame(frame) == childBefore)) child->RelayoutChildren(childBefore);
  }
}

void RectTransform::SetAnchorMin(glm::vec2 anchorMin) {
  Relayout([&] { anchorMin_ = anchorMin; });
}
void RectTransform::SetAnchorMax(glm::vec2 anchorMax) {
  Relayout([&] { anchorMax_ = anchorMax; });
}
void RectTransform::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
  // Both anchors change inside one Relayout, so the children are never laid out for a half-changed
  // pair.
  Relayout([&] {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
  });
}
void RectTransform::SetPivot(glm::vec2 pivot) {
  Relayout([&] { pivot_ = pivot; });
}
void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
  Relayout([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const Frame parent = ParentFrame();
  glm::vec2 delta = sizeDelta_;
  // Solves size = anchor span * parent size + delta. For a width of 300 in a 400 wide parent with
  // anchors 0 to 1, the delta is -100. The other axis keeps its delta.
  delta[i] = size - (anchorMax_[i] - anchorMin_[i]) * parent.size[i];
  SetSizeDelta(delta);
}

void RectTransform::SetSize(glm::vec2 size) {
  const Frame parent = ParentFrame();
  SetSizeDelta(size - (anchorMax_ - anchorMin_) * parent.size);
}

// With stretched anchors, a size delta of -20, pivot 0.5 and anchored position 0 give offsets of
// 10 and -10, an inset of 10 on both sides.
glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1) - pivot_); }

// The inverse of offsetMin and offsetMax. It does not go through Relayout, which would restore the
// old anchored position, while here the offsets determine a new one. The size delta must be set
// before PlaceIn and RelayoutChildren, as the latter reads the new frame from it.
void RectTransform::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
  const Frame parent = ParentFrame();
  const Frame before = OwnFrame(parent);
  sizeDelta_ = offsetMax - offsetMin;
  PlaceIn(parent, offsetMin + sizeDelta_ * pivot_);
  if (!(OwnFrame(parent) == before)) RelayoutChildren(before);
}

glm::vec2 RectTransform::anchoredPosition() const { return AnchoredPositionIn(ParentFrame()); }

void RectTransform::SetAnchoredPosition(glm::vec2 position) { PlaceIn(ParentFrame(), position); }

UiRect RectTransform::rect() const { return LocalRect(ParentFrame()); }

glm::vec2 RectTransform::size() const { return OwnFrame(ParentFrame()).size; }

// ---- corners ---------------------------------------------------------------------------------------------------

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  const UiRect r = rect();
  const glm::mat4 m = transform().localToWorld();
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
  const Canvas* c = canvas();
  const ScreenProjection projection =
      c ? c->projection() : ScreenProjection::Overlay(float(world().screen.height));
  std::array<glm::vec2, 4> out;
  const auto corners = GetWorldCorners();
  for (size_t i = 0; i < 4; ++i) out[i] = glm::vec2(projection.Project(corners[i]));
  return out;
}

UiRect RectTransform::ScreenRect() const {
  const auto corners = ScreenCorners();
  // Starts from a real corner; starting from zero would stretch the box to the screen's origin.
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const auto& p : corners) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The same test the raycast makes, so what Contains says is what a press hits.
bool RectTransform::Contains(glm::vec2 screenPoint) const {
  // A plane seen edge-on yields no local point and so contains nothing.
  const auto local = ScreenToLocal(screenPoint);
  return local && rect().Contains(*local);
}

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
  const Canvas* c = canvas();
  const ScreenProjection projection =
      c ? c->projection() : ScreenProjection::Overlay(float(world().screen.height));
  // The matrix takes local points to the world and then to the screen; ScreenToPlane works back
  // from the screen point to this rect's plane.
  return ui_geometry::ScreenToPlane(projection.worldToScreen * transform().localToWorld(), screenPoint);
}

// ---- live parts ------------------------------------------------------------------------------------------------

void RectTransform::RefreshLiveParts() {
  // Rebuilt from nothing, so repeated calls add no duplicates. If several canvas groups are live,
  // the first in component order is kept.
  liveGraphics_.clear();
  liveGroup_.Reset();
  for (auto& c : gameObject().components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get()))
      liveGraphics_.emplace_back(g);
    else if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && !liveGroup_)
      liveGroup_ = Handle<CanvasGroup>(group);
  }
}

// ---- dump ------------------------------------------------------------------------------------------------------

void RectTransform::Describe(nlohmann::json& out) const {
  const UiRect r = ScreenRect();
  const float scale = Canvas::ScreenScaleFactor(world().screen);
  auto round = [](float v) { return std::round(v * 100.f) / 100.f; };
  // Divided by the scale before rounding to two decimals: at a scale of 2, a screen x of 101 is
  // written as 50.5.
  out["rect"] = {round(r.x / scale), round(r.y / scale), round(r.width / scale), round(r.height / scale)};
}

}  // namespace engine
