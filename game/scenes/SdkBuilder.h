#pragma once
// The objects that start the two outside SDKs, each on its own root object.
namespace engine {
class World;
}

namespace game {

void BuildSdkStarters(engine::World& world);

}  // namespace game
