#pragma once
// Starts the social network's app-events SDK and tells it each time the app comes to the front: at creation and at
// every resume. The game never waits for the SDK; an activation asked for before the SDK is up is sent once its
// initialisation completes.
#include "engine/core/Component.h"
#include "engine/platform/SocialSdk.h"

namespace game {

class SocialSdkStarter : public engine::Component {
 public:
  void OnCreate() override;
  void OnAppPause(bool paused) override;

 private:
  void ReportActivation();

  // Made once and handed to every Init this starter asks for.
  engine::SocialSdk::InitCallback activateOnInit_;
};

}  // namespace game
