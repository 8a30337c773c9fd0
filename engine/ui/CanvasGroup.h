#pragma once
// A transparency group: its alpha multiplies every graphic in its subtree; it can let pointer hits fall through
// the subtree and make the controls in it ignore input.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;

  // False when a live group on the object or above it is not interactable.
  static bool AllowsInteraction(const GameObject& object);

  void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
