#pragma once
// A seedable random source whose results are the same on every machine for the same seed.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed);
  void Seed(uint64_t seed);

  // [min, max); min when max <= min.
  int Range(int min, int max);
  // [min, max], both ends included.
  float Range(float min, float max);
  // [0, 1], both ends included.
  float Value();
  glm::vec2 InsideUnitCircle();
  glm::vec3 OnUnitSphere();

  uint64_t NextBits();

 private:
  uint64_t state_[4];
};

}  // namespace engine
