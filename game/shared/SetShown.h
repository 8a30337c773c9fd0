#pragma once
// Shows or hides a scene object the scene may not have: an optional reference left empty changes nothing.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

inline void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace game
