#include "game/scenes/GameScenes.h"

#include "engine/core/World.h"

namespace game {

void RegisterGameScenes(engine::World& world) {
  // Stands in until the title and battle scenes exist, so the app has somewhere to start.
  world.RegisterScene("Empty", [](engine::World&) {});
}

}  // namespace game
