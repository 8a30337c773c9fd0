#pragma once
// The rect of a UI element, laid out in its parent's rect by anchors, pivot and size. The object's Transform stays
// the truth for where the element is: the anchored position is read from and written to the local position, so
// tweens and code that move transforms keep the rect in sync.
//
// For a parent rect of size Ps and pivot Pp, the anchor rect runs from (anchorMin - Pp) * Ps to
// (anchorMax - Pp) * Ps in the parent's local space; the element's size is the anchor rect's size plus sizeDelta,
// and its local position is the anchor rect's point at the element's pivot plus the anchored position. An element
// with no parent rect (a canvas root) has an empty anchor rect at its parent's origin.
#include <array>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

class Canvas;
class Graphic;
class World;

// An axis-aligned rect: x, y of its minimum corner and its size. In a RectTransform's local space y points up; on
// screen y points down and (x, y) is the top-left corner.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const UiRect&) const = default;
};

enum class Axis { Horizontal, Vertical };

class RectTransform final : public Component {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other);

  // A new live UI object with a rect, as the last child of `parent`.
  static RectTransform& CreateObject(World& world, std::string name, GameObject* parent = nullptr);
  // The rect of an object, found without a cast per component (the walks ask for it on every element).
  static RectTransform* Of(const GameObject& object) {
    for (auto& c : object.components())
      if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    return nullptr;
  }

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }

  // These keep the anchored position (the element moves with its new anchor point) and re-lay the children out,
  // so children keep their own anchored positions inside the changed rect.
  void SetAnchorMin(glm::vec2 anchorMin);
  void SetAnchorMax(glm::vec2 anchorMax);
  void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
  void SetPivot(glm::vec2 pivot);
  void SetSizeDelta(glm::vec2 sizeDelta);
  // Sets the size along one axis, whatever the anchors stretch.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetSize(glm::vec2 size);
  // The rect's corners relative to its anchor rect's corners (stretched layouts).
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);

  // Derived from the Transform's local position.
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);

  // In local space: from -pivot * size to (1 - pivot) * size.
  UiRect rect() const;
  glm::vec2 size() const;

  // Bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  // The world corners on screen (pixels, top-left origin, y down), same order; local 3D rotation shows. Without a
  // canvas the world is read as screen pixels with y up from the bottom-left.
  std::array<glm::vec2, 4> ScreenCorners() const;
  // The screen corners' bounding box.
  UiRect ScreenRect() const;
  bool Contains(glm::vec2 screenPoint) const;
  // The point of this rect's plane under a screen point, in local space; nullopt when the plane is seen edge-on.
  std::optional<glm::vec2> ScreenToLocal(glm::vec2 screenPoint) const;

  // The root canvas above this element (or on it); null when there is none.
  Canvas* canvas() const;
  // The rect of the parent element; null for a root.
  RectTransform* parentRect() const;

  // "rect": [x, y, w, h] of the screen rect in reference pixels (canvas units, top-left origin).
  void Describe(nlohmann::json& out) const override;

  // The layout of a child in a parent rect of this size and pivot; used by the canvas walks.
  struct Frame {
    glm::vec2 size{0, 0};
    glm::vec2 pivot{0.5f, 0.5f};
    bool operator==(const Frame&) const = default;
  };
  Frame ParentFrame() const;
  Frame OwnFrame(const Frame& parent) const {
    return Frame{(anchorMax_ - anchorMin_) * parent.size + sizeDelta_, pivot_};
  }
  UiRect LocalRect(const Frame& parent) const;

  // The graphics and group on this object that are live, in component order; kept by the UI system.
  const std::vector<Handle<Graphic>>& liveGraphics() const { return liveGraphics_; }
  CanvasGroup* liveGroup() const { return liveGroup_.get(); }
  void RefreshLiveParts();

 private:
  glm::vec2 AnchorReference(const Frame& parent) const;
  glm::vec2 AnchoredPositionIn(const Frame& parent) const;
  void PlaceIn(const Frame& parent, glm::vec2 anchoredPosition);
  // Applies a change to this rect's anchors, pivot or size while keeping what must stay put.
  template <typename Change>
  void Relayout(Change&& change);
  void RelayoutChildren(const Frame& oldFrame);

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100, 100};
  std::vector<Handle<Graphic>> liveGraphics_;
  Handle<CanvasGroup> liveGroup_;
};

}  // namespace engine
