#include "game/scene_services/Returntopool.h"

#include "game/scene_services/ObjectPool.h"

namespace game {

// The routine stops with the object's deactivation, so an early return by its user cancels this one.
void Returntopool::OnEnabled() { StartRoutine(Cor_ReturnToPool()); }

engine::Routine Returntopool::Cor_ReturnToPool() {
  co_await engine::WaitSeconds{time};
  ObjectPool::ReturnToPool(name, gameObject());
}

}  // namespace game
