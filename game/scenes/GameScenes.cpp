/*
 * Prepares a world to run the game: adds the engine systems that are not there yet, then ties each
 * scene name to the function that builds it.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/AppPlatformSdk.h"
#include "engine/platform/DeviceVibration.h"
#include "engine/platform/SocialSdk.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/StageEditorScene.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/TitleScene.h"

namespace game {

namespace {

template <typename T>
void Ensure(engine::World& world) {
  // Adding only when absent makes a second call harmless and leaves a system that was set up
  // earlier in place.
  if (!world.GetSystem<T>()) world.AddSystem<T>();
}

}  // namespace

void RegisterGameScenes(engine::World& world) {
  engine::UiSystem::Install(world);
  Ensure<engine::PhysicsSystem>(world);
  Ensure<engine::TweenSystem>(world);
  Ensure<engine::DeviceVibration>(world);
  Ensure<engine::SocialSdk>(world);
  Ensure<engine::AppPlatformSdk>(world);

  // The title must stay the first registration, because the game starts in whichever scene comes
  // first.
  world.RegisterScene(kTitleSceneName, BuildTitleScene);
  world.RegisterScene(kBattleSceneName, BuildBattleScene);
  world.RegisterScene("Empty", [](engine::World&) {});
  world.RegisterScene(kStageEditorSceneName, BuildStageEditorScene);
}

}  // namespace game
