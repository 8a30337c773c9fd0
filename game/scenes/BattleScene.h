#pragma once
// The battle scene "SampleScene": the battle field above, the merge board below, and the managers that run them.
namespace engine {
class World;
}

namespace game {

inline constexpr const char* kBattleSceneName = "SampleScene";

// Reads the authored tables from the data folder; throws engine::LoadError on bad data.
void BuildBattleScene(engine::World& world);

}  // namespace game
