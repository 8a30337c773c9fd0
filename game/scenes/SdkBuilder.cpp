#include "game/scenes/SdkBuilder.h"

#include "engine/core/World.h"
#include "game/sdk_startup/AppPlatformStarter.h"
#include "game/sdk_startup/SocialSdkStarter.h"

namespace game {

void BuildSdkStarters(engine::World& world) {
  // The title's starters came along (the social one keeps its object): a second pair would report each
  // activation twice. Only a scene opened first, as with --scene, builds its own.
  if (world.FindObjectOfType<SocialSdkStarter>(true)) return;
  // Roots, since the social starter keeps its object across scene loads.
  world.CreateObject("SocialSdkStarter").AddComponent<SocialSdkStarter>();
  world.CreateObject("AppPlatformStarter").AddComponent<AppPlatformStarter>();
}

}  // namespace game
