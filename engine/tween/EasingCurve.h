#pragma once
// An authored easing curve: Hermite keyframes evaluated on [0, 1]. Outside the keys the curve holds the end values.
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace engine {

class EasingCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
  };

  EasingCurve() = default;
  // Keys must come in strictly increasing time; asserted, as code-made curves are a programmer's business.
  explicit EasingCurve(std::vector<Key> keys);

  // A JSON array of [time, value, inTangent, outTangent]. Throws LoadError naming `where` and the bad key.
  static EasingCurve FromJson(const nlohmann::json& json, std::string_view where = "easing curve");

  // t is clamped to [0, 1]; a curve without keys is linear.
  float Evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
