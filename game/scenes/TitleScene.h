#pragma once
// The title scene, the first scene of the game: its picture, the start button that leads into the battle scene,
// the screen cover and the SDK starters, which stay for the rest of the run.
namespace engine {
class World;
}

namespace game {

inline constexpr const char* kTitleSceneName = "Title";

void BuildTitleScene(engine::World& world);

}  // namespace game
