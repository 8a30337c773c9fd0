#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
  for (auto& s : state_) s = SplitMix(seed);
}

// xoshiro256**: small, fast and fully specified, so sequences do not depend on the standard library.
uint64_t Random::NextBits() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t bits;
  do bits = NextBits();
  while (bits >= limit);
  return int(int64_t(min) + int64_t(bits % span));
}

float Random::Value() {
  constexpr uint32_t kMax = (1u << 24) - 1;
  return float(uint32_t(NextBits() >> 40) & kMax) / float(kMax);
}

float Random::Range(float min, float max) {
  // Rounding can carry min + span past max (e.g. -1 + 1.1f); keep the result inside the ends it was given.
  const float value = min + (max - min) * Value();
  return min <= max ? std::clamp(value, min, max) : std::clamp(value, max, min);
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (p.x * p.x + p.y * p.y <= 1.f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    float len2 = p.x * p.x + p.y * p.y + p.z * p.z;
    if (len2 > 1e-6f && len2 <= 1.f) return p / std::sqrt(len2);
  }
}

}  // namespace engine
