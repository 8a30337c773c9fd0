#pragma once
// The stage editor's scene: the enemy templates seen head-on, the kind picker, the file name, save and load.
namespace engine {
class World;
}

namespace game {

inline constexpr const char* kStageEditorSceneName = "StageEditor";

// Reads the enemy templates from the data folder; throws engine::LoadError on bad data.
void BuildStageEditorScene(engine::World& world);

}  // namespace game
