#include "game/scenes/SdkBuilder.h"

#include "engine/core/World.h"
#include "game/sdk_startup/AppPlatformStarter.h"
#include "game/sdk_startup/SocialSdkStarter.h"

namespace game {

void BuildSdkStarters(engine::World& world) {
  // Roots, since the social starter keeps its object across scene loads.
  world.CreateObject("SocialSdkStarter").AddComponent<SocialSdkStarter>();
  world.CreateObject("AppPlatformStarter").AddComponent<AppPlatformStarter>();
}

}  // namespace game
