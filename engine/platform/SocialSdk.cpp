/*
 * Gathers callers of Init behind one queued attempt and answers them together when it finishes.
 * After a failure both flags are false, so the next Init starts a new attempt.
 */
#include "engine/platform/SocialSdk.h"

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"

namespace engine {

void SocialSdk::Init(InitCallback onInitDone) {
  if (initialized_) {
    // Already done, yet the answer still waits for the next frame.
    later_.Post(1, "the social SDK init callback", std::move(onInitDone));
    return;
  }
  if (onInitDone) waiting_.push_back(std::move(onInitDone));
  // The attempt under way will answer this caller too.
  if (initializing_) return;
  initializing_ = true;
  later_.Post(initDelayFrames_, "the social SDK init", [this] { FinishInit(); });
}

void SocialSdk::ActivateApp() {
  if (!initialized_) {
    log::Warning("Social SDK: app activation ignored, the SDK is not initialized");
    return;
  }
  ++activations_;
  log::Info("Social SDK: app activated");
}

void SocialSdk::FinishInit() {
  initializing_ = false;
  initialized_ = !initFails_;
  if (initialized_)
    log::Info("Social SDK initialized");
  else
    log::Warning("Social SDK failed to initialize");
  std::vector<InitCallback> callbacks;
  // Emptied before the calls, so a callback that calls Init again cannot disturb the loop; after a
  // failure it waits for the new attempt.
  callbacks.swap(waiting_);
  // Each through its own boundary, so a throwing callback does not rob the others of theirs.
  for (InitCallback& callback : callbacks) Guarded(callback, [] { return "the social SDK init callback"; });
}

}  // namespace engine
