#include "game/sdk_startup/AppPlatformStarter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void AppPlatformStarter::ForgetForNewRun() {
  app_.reset();
  isReady_ = false;
}

void AppPlatformStarter::OnCreate() {
  if (isReady_) return;
  engine::AppPlatformSdk* sdk = world().GetSystem<engine::AppPlatformSdk>();
  if (!sdk) {
    engine::log::Error("AppPlatformStarter on '{}': there is no app platform SDK, its dependencies are not checked",
                       gameObject().path());
    return;
  }
  // A check already running from an earlier starter is not waited for: this one asks again. The SDK answers on
  // the main thread, so the results below are written there. The callback holds the SDK, which holds it, and not
  // this starter, which a scene load may destroy first.
  sdk->CheckAndFixDependenciesAsync([sdk](engine::DependencyStatus status) {
    if (status == engine::DependencyStatus::Available) {
      app_ = sdk->DefaultInstance();
      isReady_ = true;
      engine::log::Info("App platform SDK is ready");
    } else {
      // No retry: the game runs on without the SDK.
      engine::log::Error("Could not resolve all app platform dependencies: {}", engine::ToString(status));
    }
  });
}

}  // namespace game
