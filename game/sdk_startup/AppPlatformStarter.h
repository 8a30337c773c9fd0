#pragma once
// Runs the mobile app platform SDK's dependency check and, once it comes back available, records the SDK's default
// app instance. Nothing in the game waits for it: an unavailable SDK is logged and the game runs on without it.
#include <optional>

#include "engine/core/Component.h"
#include "engine/platform/AppPlatformSdk.h"

namespace game {

class AppPlatformStarter : public engine::Component {
 public:
  // None until a check came back available.
  static const std::optional<engine::AppInstance>& App() { return app_; }
  static bool IsReady() { return isReady_; }
  // Back to not ready, as at the start of a run; for runs that share one process (tests).
  static void ForgetForNewRun();

  void OnCreate() override;

 private:
  // Process-wide, like the SDK's own state: a later scene's starter sees that the SDK is already up.
  static inline std::optional<engine::AppInstance> app_;
  static inline bool isReady_ = false;
};

}  // namespace game
