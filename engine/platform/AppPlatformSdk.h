#pragma once
// Stand-in for the mobile app platform SDK (analytics, remote services). Its dependency check answers in a later
// frame on the main thread with Available or what is wrong; only after Available is there a default app instance.
// Tests choose the answer and how many frames it takes.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/System.h"
#include "engine/platform/LaterFrameQueue.h"

namespace engine {

enum class DependencyStatus { Available, Missing, UpdateRequired, Disabled, Failed };

const char* ToString(DependencyStatus status);

// The app the SDK's services hang off.
struct AppInstance {
  std::string name;
  std::string projectId;
};

class AppPlatformSdk final : public System {
 public:
  using CheckCallback = std::function<void(DependencyStatus)>;

  explicit AppPlatformSdk(std::string projectId = "local") : projectId_(std::move(projectId)) {}

  void CheckAndFixDependenciesAsync(CheckCallback onChecked);
  // Empty until a check came back Available.
  std::optional<AppInstance> DefaultInstance() const;
  int checks() const { return checks_; }

  void SetCheckDelayFrames(int frames) { checkDelayFrames_ = frames; }
  void SetCheckResult(DependencyStatus status) { checkResult_ = status; }

  void BeforeFrame(World&) override { later_.Tick(); }

 private:
  LaterFrameQueue later_;
  std::string projectId_;
  int checkDelayFrames_ = 3;
  DependencyStatus checkResult_ = DependencyStatus::Available;
  bool available_ = false;
  int checks_ = 0;
};

}  // namespace engine
