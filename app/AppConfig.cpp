/*
 * Reads app.json from the data folder into an AppConfig, or throws engine::LoadError at the first
 * problem found. Load settles the top-level shape and the key names, then takes the values one by
 * one through helpers that check them. A half-filled config is never returned, because a failure
 * unwinds out of Load.
 */
#include "app/AppConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/LoadError.h"
#include "engine/storage/Json.h"

namespace app {

namespace {

using engine::Json;
using engine::LoadError;
using nlohmann::json;

// A misspelt key would otherwise be skipped silently and its default used.
void RejectUnknownKeys(const json& obj, std::initializer_list<std::string_view> known, std::string_view where) {
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end())
      throw LoadError(fmt::format("{}: key '{}': unknown key (expected one of: {})", where, it.key(),
                                  fmt::join(known, ", ")));
}

// Both ends are allowed: with 1 to 1000, the values 1 and 1000 pass while 0 and 1001 throw.
int IntInRange(const json& obj, std::string_view key, std::string_view where, int min, int max) {
  int value = Json::RequireInt(obj, key, where);
  if (value < min || value > max)
    throw LoadError(fmt::format("{}: key '{}': {} is out of range ({} to {})", where, key, value, min, max));
  return value;
}

struct Size {
  int width;
  int height;
};

Size RequireSize(const json& root, std::string_view key, const std::string& file) {
  const json& obj = Json::RequireObject(root, key, file);
  // Nested errors carry the outer key too, as in "data/app.json: windowSize: key 'width': 0 is out
  // of range (1 to 16384)".
  const std::string where = fmt::format("{}: {}", file, key);
  RejectUnknownKeys(obj, {"width", "height"}, where);
  return {IntInRange(obj, "width", where, 1, 16384), IntInRange(obj, "height", where, 1, 16384)};
}

}  // namespace

AppConfig AppConfig::Load(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / "app.json";
  const std::string where = file.string();
  const json root = Json::ParseFile(file);
  // Has to come before the key check: asking an array's iterator for its key throws nlohmann's own
  // exception, which callers catching LoadError would miss.
  if (!root.is_object()) throw LoadError(fmt::format("{}: expected an object at the top", where));
  // A new setting must be listed here as well as read below, or files that use it are refused.
  RejectUnknownKeys(root, {"windowTitle", "windowSize", "referenceResolution", "targetFrameRate"}, where);

  AppConfig config;
  config.windowTitle = Json::RequireString(root, "windowTitle", where);
  if (config.windowTitle.empty()) throw LoadError(fmt::format("{}: key 'windowTitle': must not be empty", where));
  const Size window = RequireSize(root, "windowSize", where);
  config.windowWidth = window.width;
  config.windowHeight = window.height;
  const Size reference = RequireSize(root, "referenceResolution", where);
  config.referenceWidth = reference.width;
  config.referenceHeight = reference.height;
  config.targetFrameRate = IntInRange(root, "targetFrameRate", where, 1, 1000);
  return config;
}

}  // namespace app
