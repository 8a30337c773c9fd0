#pragma once
// Stand-in for the social network's app-events SDK. Init answers in a later frame on the main thread, as the
// real one does once its network round trip is over; on failure the callback still comes, with isInitialized()
// false. Tests choose how many frames the answer takes and whether it fails.
#include <functional>
#include <vector>

#include "engine/core/System.h"
#include "engine/platform/LaterFrameQueue.h"

namespace engine {

class SocialSdk final : public System {
 public:
  using InitCallback = std::function<void()>;

  // Every caller gets its callback, also one that asks while an Init is under way or after it is done.
  void Init(InitCallback onInitDone);
  bool isInitialized() const { return initialized_; }
  bool isInitializing() const { return initializing_; }
  // Tells the network the app came to the front; ignored with a warning before Init succeeded.
  void ActivateApp();
  int activations() const { return activations_; }

  void SetInitDelayFrames(int frames) { initDelayFrames_ = frames; }
  void SetInitFails(bool fails) { initFails_ = fails; }

  void BeforeFrame(World&) override { later_.Tick(); }

 private:
  void FinishInit();

  LaterFrameQueue later_;
  std::vector<InitCallback> waiting_;
  int initDelayFrames_ = 2;
  bool initFails_ = false;
  bool initializing_ = false;
  bool initialized_ = false;
  int activations_ = 0;
};

}  // namespace engine
