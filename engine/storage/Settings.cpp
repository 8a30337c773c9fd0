/*
 * Holds ints and floats by key in memory and copies them to and from settings.json. Construction
 * reads the file once; from then on the getters look only at the map, and changes go through Set
 * or DeleteKey, which raise dirty_ when the contents really differ. Flush uses that flag to decide
 * whether Save must rewrite the whole file, and Save lowers it only after a successful write.
 */
#include "engine/storage/Settings.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The file shows the kind: 3 is an int, 3.0 a float.
std::optional<std::variant<int, float>> StoredValue(const nlohmann::json& value) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // Unsigned is tested first because is_number_integer is true for unsigned values too, and huge
  // ones would turn negative as int64_t. 2147483647 is kept; 2147483648 gives nullopt instead of
  // wrapping.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > static_cast<uint64_t>(kMax)) return std::nullopt;
    return static_cast<int>(value.get<uint64_t>());
  }
  if (value.is_number_integer()) {
    int64_t i = value.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > kMax) return std::nullopt;
    return static_cast<int>(i);
  }
  if (value.is_number_float()) {
    if (std::optional<float> f = Json::ToFloat(value.get<double>())) return *f;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

Settings::Settings(const fs::path& persistentDir) : file_(persistentDir / "settings.json") { Load(); }

void Settings::Load() {
  std::error_code ec;
  // With an error_code, a check that fails counts as no file, so the store starts empty without a
  // warning.
  if (!fs::exists(file_, ec)) return;

  nlohmann::json root;
  std::vector<Json::OutOfRangeNumber> outOfRange;
  try {
    root = Json::ParseFile(file_, &outOfRange);
  } catch (const LoadError& e) {
    log::Warning("settings: ignoring corrupt file, starting empty: {}", e.what());
    return;
  }
  if (!root.is_object()) {
    log::Warning("settings: ignoring corrupt file, starting empty: {}: expected an object", file_.string());
    return;
  }
  for (const Json::OutOfRangeNumber& number : outOfRange)
    log::Warning("settings: {}: key '{}': dropping {}, beyond the range of a number", file_.string(), number.key,
                 number.text);
  // A bad entry costs only its own key. dirty_ stays false here, so a dropped entry remains in the
  // file until the next Save writes the map over it.
  for (auto it = root.begin(); it != root.end(); ++it) {
    // A null whose key is in outOfRange was already reported above, so it gets no second warning.
    if (std::optional<Value> value = StoredValue(it.value())) {
      values_[it.key()] = *value;
    } else if (!it.value().is_null() ||
               std::none_of(outOfRange.begin(), outOfRange.end(),
                            [&](const Json::OutOfRangeNumber& number) { return number.key == it.key(); })) {
      // Only scalars are quoted: a deeply nested value would be a long line, and a deep recursion to write.
      const bool scalar = !it.value().is_structured();
      log::Warning("settings: {}: key '{}': dropping {}, expected an int or a float", file_.string(), it.key(),
                   scalar ? it.value().dump() : std::string(it.value().type_name()));
    }
  }
}

// Variants compare by kind as well as value: going from int 3 to float 3.0 is a change, while
// setting an equal value leaves dirty_ alone.
void Settings::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (it->second != value) {
    it->second = value;
  } else {
    return;
  }
  dirty_ = true;
}

void Settings::SetFloat(std::string_view key, float value) {
  // JSON has no number for these, and a NaN, unequal even to itself, would look like a change to
  // Set every time.
  if (!std::isfinite(value)) {
    log::Warning("settings: key '{}': refusing non-finite value {}", key, value);
    return;
  }
  Set(key, value);
}

float Settings::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : fallback;
}

void Settings::SetInt(std::string_view key, int value) { Set(key, value); }

int Settings::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

bool Settings::Save() {
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  // Not a structured binding: clang before 16 cannot capture one in a lambda.
  for (const auto& entry : values_) {
    std::visit([&](auto v) { root[entry.first] = v; }, entry.second);
  }
  std::string error;
  std::optional<std::string> text = Json::Dump(root, &error);
  if (!text) error = file_.string() + ": " + error;
  if (!text || !AtomicFile::Write(file_, *text, &error)) {
    log::Error("settings: not saved: {}", error);
    return false;
  }
  dirty_ = false;
  return true;
}

bool Settings::Flush() { return dirty_ ? Save() : true; }

}  // namespace engine
