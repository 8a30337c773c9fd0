#pragma once
// JSON helpers shared by every loader and writer (a class only to hold them; it has no state).
//   Get*:     lenient reads for optional fields; a missing key or a value of the wrong kind gives the fallback.
//   Require*: strict reads for load-time validation; they throw LoadError "<where>: key '<key>': <why>".
//             `where` is the file name, optionally followed by a place in it ("w1.json: waves[2]").
//   Parse*:   malformed text throws LoadError naming the file, the line and column, and the reason; a number
//             beyond a double's range names its key too.
//   Dump:     indented text that keeps key order, writes floats as their shortest text, and refuses NaN and
//             infinity so they never reach a file.
#include "engine/core/LoadError.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Json {
 public:
  Json() = delete;

  static float GetFloat(const nlohmann::json& obj, std::string_view key, float fallback);
  // Integral floats such as 3.0 count as integers; 3.5 or a value outside int gives the fallback.
  static int GetInt(const nlohmann::json& obj, std::string_view key, int fallback);
  static bool GetBool(const nlohmann::json& obj, std::string_view key, bool fallback);
  static std::string GetString(const nlohmann::json& obj, std::string_view key, std::string_view fallback);
  // The array under `key`, or an empty array.
  static const nlohmann::json& GetArray(const nlohmann::json& obj, std::string_view key);

  static float RequireFloat(const nlohmann::json& obj, std::string_view key, std::string_view where);
  static int RequireInt(const nlohmann::json& obj, std::string_view key, std::string_view where);
  static bool RequireBool(const nlohmann::json& obj, std::string_view key, std::string_view where);
  static std::string RequireString(const nlohmann::json& obj, std::string_view key, std::string_view where);
  static const nlohmann::json& RequireArray(const nlohmann::json& obj, std::string_view key,
                                            std::string_view where);
  static const nlohmann::json& RequireObject(const nlohmann::json& obj, std::string_view key,
                                             std::string_view where);

  // A number written in the text but beyond the range of a double (1e400).
  struct OutOfRangeNumber {
    std::string key;   // "stages[2].roundData[0].monsterGold"
    std::string text;  // as written
  };
  // Such a number throws LoadError naming its key, like any other bad value. With `outOfRange` given, it reads
  // as null instead and is listed there, so a reader may drop just that value.
  static nlohmann::json Parse(std::string_view text, std::string_view where,
                              std::vector<OutOfRangeNumber>* outOfRange = nullptr);
  // Also throws LoadError when the file cannot be read.
  static nlohmann::json ParseFile(const std::filesystem::path& file,
                                  std::vector<OutOfRangeNumber>* outOfRange = nullptr);

  // Text of the whole document (2-space indent, trailing newline), or nullopt with `error` saying where a
  // non-finite number or an unwritable value sits.
  static std::optional<std::string> Dump(const nlohmann::ordered_json& value, std::string* error = nullptr);
  static std::optional<std::string> Dump(const nlohmann::json& value, std::string* error = nullptr);

  // How Dump writes a finite number. A double that is exactly a float is written as the shortest text that
  // reads back to that float (0.1f -> "0.1"): the game keeps its numbers in float and nlohmann widens them to
  // double on the way in. Other doubles get their own shortest text. The text always reads back as a
  // floating-point number ("100.0", not "100"), so a float never turns into an integer through a file.
  static std::string NumberText(double value);

  // The float nearest a double, or nullopt when it is not finite or beyond a float's range (the plain conversion
  // is undefined there).
  static std::optional<float> ToFloat(double value);

  static float FiniteOr(float value, float fallback);
  static double FiniteOr(double value, double fallback);
};

}  // namespace engine
