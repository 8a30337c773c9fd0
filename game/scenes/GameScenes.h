#pragma once
// Every scene of the game, built in code by name. The first one registered is where the game starts.
namespace engine {
class World;
}

namespace game {

// Adds the engine systems the game's scenes stand on (those already there are kept), then registers the scenes.
// Scenes find the data and save folders through the world's StorageSystem.
void RegisterGameScenes(engine::World& world);

}  // namespace game
