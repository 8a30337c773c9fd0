#pragma once
// Walks a canvas tree in draw order (pre-order, siblings in order), carrying each element's local -> screen
// matrix and what its transparency groups say. Drawing and hit testing both stand on it, so what is drawn on top is
// exactly what is hit first.
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

struct UiNode {
  GameObject& object;
  RectTransform& rect;
  const glm::mat4& toScreen;  // local -> homogeneous screen pixels
  UiRect localRect;
  float alpha;          // product of the group alphas down to here
  bool blocksRaycasts;  // no group on the way lets hits fall through
};

class CanvasWalk {
 public:
  // `visit(const UiNode&)` returns false to skip the node's subtree.
  template <typename Visit>
  static void Run(const Canvas& canvas, const ScreenProjection& projection, Visit&& visit) {
    const GameObject& root = canvas.gameObject();
    if (!root.activeInHierarchy()) return;
    const Transform* parent = root.transform().parent();
    const glm::mat4 start = parent ? projection.worldToScreen * parent->localToWorld() : projection.worldToScreen;
    const RectTransform* rootRect = RectTransform::Of(root);
    Walk(const_cast<GameObject&>(root), start, rootRect ? rootRect->ParentFrame() : RectTransform::Frame{}, 1.f,
         true, visit);
  }

 private:
  template <typename Visit>
  static void Walk(GameObject& object, const glm::mat4& parentToScreen, const RectTransform::Frame& parentFrame,
                   float alpha, bool blocks, Visit& visit) {
    const glm::mat4 toScreen = ui_geometry::Compose(parentToScreen, object.transform());
    RectTransform::Frame frame{};
    if (RectTransform* rect = RectTransform::Of(object)) {
      if (const CanvasGroup* group = rect->liveGroup()) {
        alpha *= group->alpha;
        blocks = blocks && group->blocksRaycasts;
      }
      frame = rect->OwnFrame(parentFrame);
      const UiRect local{-frame.pivot.x * frame.size.x, -frame.pivot.y * frame.size.y, frame.size.x, frame.size.y};
      if (!visit(UiNode{object, *rect, toScreen, local, alpha, blocks})) return;
    }
    for (size_t i = 0; i < object.childCount(); ++i) {
      GameObject& child = object.child(i);
      if (child.activeInHierarchy()) Walk(child, toScreen, frame, alpha, blocks, visit);
    }
  }
};

}  // namespace engine
