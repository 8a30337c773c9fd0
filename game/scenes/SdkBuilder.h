#pragma once
// The objects that start the two outside SDKs, each on its own root object, built by the first scene of a run.
namespace engine {
class World;
}

namespace game {

// Builds nothing when an earlier scene's starters are still there.
void BuildSdkStarters(engine::World& world);

}  // namespace game
