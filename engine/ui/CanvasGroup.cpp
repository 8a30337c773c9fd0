/*
 * Lets canvas groups switch off input for everything below them.
 */
#include "engine/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  // Starts at the object itself and goes up to the top; one live, non-interactable group is enough
  // to refuse, whatever the groups nearer the object say.
  for (const GameObject* o = &object; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->isActiveAndEnabled() &&
                                                                   !group->interactable)
        return false;
  return true;
}

void CanvasGroup::Describe(nlohmann::json& out) const { out["alpha"] = alpha; }

}  // namespace engine
