#pragma once
#include <cstdint>

namespace engine {

// The frame clock. Game time is scaled by `scale`; real time is not.
struct Time {
  float delta = 0;      // game seconds since the last frame
  float realDelta = 0;  // real seconds since the last frame
  float scale = 1;
  double gameTime = 0;
  double realTime = 0;
  uint64_t frame = 0;  // frames stepped so far
  int targetFrameRate = 60;
};

}  // namespace engine
