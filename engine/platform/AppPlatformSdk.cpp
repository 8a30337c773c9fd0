/*
 * Simulates a dependency check whose answer is queued for a later frame and decides whether a
 * default app instance exists. Each answer replaces the last, so a later failed check takes the
 * instance away again.
 */
#include "engine/platform/AppPlatformSdk.h"

#include "engine/core/Log.h"

namespace engine {

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::Missing:
      return "Missing";
    case DependencyStatus::UpdateRequired:
      return "UpdateRequired";
    case DependencyStatus::Disabled:
      return "Disabled";
    case DependencyStatus::Failed:
      return "Failed";
  }
  return "?";
}

void AppPlatformSdk::CheckAndFixDependenciesAsync(CheckCallback onChecked) {
  // Counted when asked, so it can run ahead of the answers.
  ++checks_;
  // The answer is fixed when asked, so a test changing the result afterwards affects only later checks.
  DependencyStatus result = checkResult_;
  later_.Post(checkDelayFrames_, "the app platform dependency check", [this, result, done = std::move(onChecked)] {
    // Set before the callback runs, so the callback can already fetch the default instance.
    available_ = result == DependencyStatus::Available;
    if (available_)
      log::Info("App platform dependencies available");
    else
      log::Warning("App platform dependencies not available: {}", ToString(result));
    if (done) done(result);
  });
}

std::optional<AppInstance> AppPlatformSdk::DefaultInstance() const {
  if (!available_) return std::nullopt;
  return AppInstance{"default", projectId_};
}

}  // namespace engine
