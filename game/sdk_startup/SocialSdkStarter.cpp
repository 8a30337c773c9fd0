#include "game/sdk_startup/SocialSdkStarter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void SocialSdkStarter::OnCreate() {
  ReportActivation();
  // No check for a starter already kept: one in a later scene lives beside this one, and both report.
  world().KeepAcrossLoad(gameObject());
}

void SocialSdkStarter::OnAppPause(bool paused) {
  if (!paused) ReportActivation();
}

void SocialSdkStarter::ReportActivation() {
  engine::SocialSdk* sdk = world().GetSystem<engine::SocialSdk>();
  if (!sdk) {
    engine::log::Error("SocialSdkStarter on '{}': there is no social SDK, the app activation is not reported",
                       gameObject().path());
    return;
  }
  if (sdk->isInitialized()) {
    sdk->ActivateApp();
    return;
  }
  // The SDK holds the callback and outlives it, so the callback may hold the SDK; it must not hold this starter,
  // which a scene load may destroy before the SDK answers.
  if (!activateOnInit_) activateOnInit_ = [sdk] { sdk->ActivateApp(); };
  sdk->Init(activateOnInit_);
}

}  // namespace game
