/*
 * Builds easing curves from key lists and evaluates them as cubic Hermite pieces. FromJson checks
 * authored data and throws on the first bad key, then hands the list to the constructor, which
 * only asserts the order. Evaluate relies on that order both for its binary search and for a span
 * that is never zero.
 */
#include "engine/tween/EasingCurve.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"

namespace engine {

EasingCurve::EasingCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  assert(std::adjacent_find(keys_.begin(), keys_.end(),
                            [](const Key& a, const Key& b) { return b.time <= a.time; }) == keys_.end() &&
         "easing curve keys must be in strictly increasing time");
}

EasingCurve EasingCurve::FromJson(const nlohmann::json& json, std::string_view where) {
  if (!json.is_array()) throw LoadError(fmt::format("{}: expected an array of keys, got {}", where, json.type_name()));
  if (json.empty()) throw LoadError(fmt::format("{}: has no keys", where));
  std::vector<Key> keys;
  keys.reserve(json.size());
  for (size_t i = 0; i < json.size(); ++i) {
    const auto& entry = json[i];
    if (!entry.is_array() || entry.size() != 4)
      throw LoadError(fmt::format("{}: key {} must be [time, value, inTangent, outTangent], got {}", where, i,
                                  entry.dump()));
    float numbers[4];
    for (size_t n = 0; n < 4; ++n) {
      if (!entry[n].is_number() || !std::isfinite(entry[n].get<double>()))
        throw LoadError(fmt::format("{}: key {} holds {} where a finite number belongs", where, i, entry[n].dump()));
      numbers[n] = entry[n].get<float>();
    }
    // Compared after narrowing to float, so two times that differ only as doubles are refused as
    // equal.
    if (!keys.empty() && numbers[0] <= keys.back().time)
      throw LoadError(fmt::format("{}: key {} at time {} does not come after the previous key at time {}", where, i,
                                  numbers[0], keys.back().time));
    keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
  }
  return EasingCurve(std::move(keys));
}

float EasingCurve::Evaluate(float t) const {
  t = std::clamp(t, 0.f, 1.f);
  if (keys_.empty()) return t;
  // These two returns also cover a curve with a single key, so the search below has a key on both
  // sides.
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The first key after t; t lies strictly inside the keys, so there is one before it too.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& a = *std::prev(next);
  const Key& b = *next;
  // Tangents are slopes per unit of time while s runs from 0 to 1 within the piece, hence the
  // factor span. With flat keys of value 0 at time 0 and value 1 at time 1, t = 0.25 gives h01 =
  // -0.03125 + 0.1875, so the result is 0.15625.
  const float span = b.time - a.time;
  const float s = (t - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
