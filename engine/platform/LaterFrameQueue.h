#pragma once
// Answers from outside SDKs arrive later, on the main thread, never inside the call that asked: the caller must
// not rely on a result it cannot have yet. This queue runs each callback at the start of a later frame, inside
// the error boundary, in the order they were posted.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class LaterFrameQueue {
 public:
  // Runs `callback` `frames` frames from now; 0 or less still means the next frame. `what` names it in error logs.
  void Post(int frames, std::string what, std::function<void()> callback);
  // Once at the start of every frame.
  void Tick();
  size_t pending() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t due;
    std::string what;
    std::function<void()> callback;
  };

  uint64_t frame_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace engine
