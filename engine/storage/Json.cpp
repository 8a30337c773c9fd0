/*
 * Reads values out of parsed JSON, turns text into JSON with errors that name the place, and
 * writes JSON back as text. Both read families look keys up through Find and share the range
 * checks of AsFloat and AsInt; they differ in whether a failure becomes a fallback or a LoadError.
 * Parse runs nlohmann's parser and, when a number overflows a double, parses again with
 * OverflowLocator to learn which one it was. Dump goes through Writer, which tracks the path of
 * the value being written so a refusal can name it.
 */
#include "engine/storage/Json.h"

#include "engine/storage/AtomicFile.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

using nlohmann::json;

namespace {

// Null both for a missing key and for an `obj` that is not an object, so the lenient readers need
// no check of their own. The pointer is into `obj` and lives no longer than it does.
const json* Find(const json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// Takes integers as well as floats; nullopt for other kinds and for numbers beyond a float's
// range, such as 1e39.
std::optional<float> AsFloat(const json& value) {
  if (!value.is_number()) return std::nullopt;
  return Json::ToFloat(value.get<double>());
}

// Accepts a number only when an int holds it exactly: 3 and 3.0 pass, 3.5 and 3000000000 give
// nullopt. The three branches follow nlohmann's three ways of storing a number.
std::optional<int> AsInt(const json& value) {
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  // Must come before the signed branch: is_number_integer is true for unsigned values too, and
  // 18446744073709551615 read as int64_t would turn into -1.
  if (value.is_number_unsigned()) {
    uint64_t u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(kMax)) return std::nullopt;
    return static_cast<int>(u);
  }
  if (value.is_number_integer()) {
    int64_t i = value.get<int64_t>();
    if (i < kMin || i > kMax) return std::nullopt;
    return static_cast<int>(i);
  }
  if (value.is_number_float()) {
    double d = value.get<double>();
    // The first test also rejects NaN, which equals nothing, and the range tests reject infinity.
    // Both int limits are exact in a double, so the cast below is always defined.
    if (d != std::trunc(d) || d < static_cast<double>(kMin) || d > static_cast<double>(kMax))
      return std::nullopt;
    return static_cast<int>(d);
  }
  return std::nullopt;
}

// Words for error messages, article included, to follow "expected ..., got". The default covers
// the integer, unsigned and float types.
std::string_view KindOf(json::value_t type) {
  switch (type) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    case json::value_t::binary: return "binary data";
    case json::value_t::discarded: return "nothing";
    default: return "a number";
  }
}

// The one place that builds the "<where>: key '<key>': <why>" form, so messages from the strict
// readers stay alike.
[[noreturn]] void ThrowAt(std::string_view where, std::string_view key, std::string_view why) {
  throw LoadError(fmt::format("{}: key '{}': {}", where, key, why));
}

// Tells a holder of the wrong kind apart from a missing key, which Find alone cannot. The
// reference points into `obj`, so `obj` must outlive its use.
const json& Required(const json& obj, std::string_view key, std::string_view where) {
  if (!obj.is_object()) {
    throw LoadError(
        fmt::format("{}: expected an object holding key '{}', got {}", where, key, KindOf(obj.type())));
  }
  const json* value = Find(obj, key);
  if (value == nullptr) ThrowAt(where, key, "missing");
  return *value;
}

// Gives text such as "w1.json: key 'hp': expected a number, got a string".
[[noreturn]] void ThrowKind(std::string_view where, std::string_view key, std::string_view expected,
                            const json& got) {
  ThrowAt(where, key, fmt::format("expected {}, got {}", expected, KindOf(got.type())));
}

// nlohmann's message repeats the position; keep only the reason after it.
std::string_view ReasonOf(std::string_view what) {
  size_t column = what.find("column ");
  if (column == std::string_view::npos) return what;
  size_t colon = what.find(": ", column);
  return colon == std::string_view::npos ? what : what.substr(colon + 2);
}

// Line and column (from 1) of a byte offset.
struct TextPlace {
  size_t line = 1;
  size_t column = 1;
};

TextPlace PlaceOf(std::string_view text, size_t offset) {
  TextPlace place;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++place.line;
      lineStart = i + 1;
    }
  }
  place.column = offset - lineStart + 1;
  return place;
}

// A second pass over text whose parse stopped at a number too large for a double: follows the keys down to it.
class OverflowLocator : public nlohmann::json_sax<json> {
 public:
  // The values themselves do not matter here; each one only moves an enclosing array's index on.
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    frames_.push_back({false, 0, {}});
    return true;
  }
  bool key(string_t& name) override {
    // Stays until the next key of the same object, so it still names the value when the parser
    // stops inside that value.
    if (!frames_.empty()) frames_.back().key = name;
    return true;
  }
  bool end_object() override { return End(); }
  bool start_array(std::size_t) override {
    frames_.push_back({true, 0, {}});
    return true;
  }
  bool end_array() override { return End(); }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception&) override {
    // Returning false ends the parse with frames_ untouched, so Path still describes the spot
    // where it stopped.
    position_ = position;
    token_ = token;
    return false;
  }

  // Where the value being read now sits: "stages[2].roundData[0].monsterGold", or "(top level)".
  std::string Path() const {
    // For {"a":[1,{"b":1e400}]} the frames are key "a", index 1 and key "b", which join to
    // "a[1].b".
    std::string path;
    for (const Frame& frame : frames_) {
      if (frame.isArray) {
        path += fmt::format("[{}]", frame.next);
      } else {
        if (!path.empty()) path += '.';
        path += frame.key;
      }
    }
    return path.empty() ? "(top level)" : path;
  }
  size_t position() const { return position_; }
  const std::string& token() const { return token_; }

 private:
  // One open object or array; the outermost comes first in frames_. `key` is used for objects
  // only, `next` for arrays only.
  struct Frame {
    bool isArray;
    size_t next;  // index of the element being read, in an array
    std::string key;
  };

  bool Value() {
    // Runs after a value is complete. An overflowing number arrives as parse_error instead, so
    // `next` is still its own index then.
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().next;
    return true;
  }
  bool End() {
    // The closed container was itself a value of its parent, so the parent's index has to move on
    // as well.
    frames_.pop_back();
    return Value();
  }

  std::vector<Frame> frames_;
  size_t position_ = 0;
  std::string token_;
};

// Each one costs a parse of the whole text again; past this many the text is treated as broken.
constexpr int kMaxOutOfRangeNumbers = 64;

// `start` is npos when the token could not be found in the text; Parse then throws rather than
// patching.
struct NumberOverflow {
  std::string key;
  std::string token;
  size_t start = 0;  // byte offset of the token
};

// Meant for text that json::parse has just refused with out_of_range, so the second pass stops at
// the same number.
NumberOverflow LocateOverflow(std::string_view text) {
  OverflowLocator locator;
  json::sax_parse(text.begin(), text.end(), &locator);
  NumberOverflow overflow{locator.Path(), locator.token(), std::string_view::npos};
  // The parser's position is at or just past the end of the token.
  const size_t end = std::min(locator.position(), text.size());
  if (!overflow.token.empty()) {
    // Searching from the token's expected start avoids an earlier match: in {"1e400": 1e400} a
    // search from 0 would hit the key. For [1e400] and position 6 the search starts at 6 - 5 = 1.
    const size_t from = end >= overflow.token.size() ? end - overflow.token.size() : 0;
    overflow.start = text.find(overflow.token, from);
  }
  return overflow;
}

// Builds the text in out_ by recursion. A false from any level means error_ has been filled, if
// given, and out_ is incomplete and must be dropped. Templated so that json and ordered_json share
// it; each is written in its own iteration order.
template <typename J>
class Writer {
 public:
  explicit Writer(std::string* error) : error_(error) {}

  // `depth` is the nesting level of the value, used for the lines inside it and its closing
  // bracket. The caller has already written the indent, or the key, before it.
  bool Value(const J& value, int depth) {
    switch (value.type()) {
      case J::value_t::null: out_ += "null"; return true;
      case J::value_t::boolean: out_ += value.template get<bool>() ? "true" : "false"; return true;
      case J::value_t::number_integer: out_ += std::to_string(value.template get<int64_t>()); return true;
      case J::value_t::number_unsigned: out_ += std::to_string(value.template get<uint64_t>()); return true;
      case J::value_t::number_float: {
        double d = value.template get<double>();
        // Checked before any text is added, since JSON has no spelling for NaN or infinity.
        if (!std::isfinite(d)) return Fail(fmt::format("{} is not a finite number", d));
        out_ += Json::NumberText(d);
        return true;
      }
      case J::value_t::string: String(value.template get_ref<const std::string&>()); return true;
      case J::value_t::array: return Array(value, depth);
      case J::value_t::object: return Object(value, depth);
      default: return Fail(fmt::format("{} cannot be written as JSON", KindOf(value.type())));
    }
  }

  // Moves the text out, so call it once, after Value has returned true.
  std::string Take() { return std::move(out_); }

 private:
  bool Array(const J& value, int depth) {
    if (value.empty()) {
      out_ += "[]";
      return true;
    }
    out_ += "[\n";
    size_t index = 0;
    for (const J& element : value) {
      if (index > 0) out_ += ",\n";
      Indent(depth + 1);
      // Indents come before each element and the separator ends the line before, so [1] at depth 0
      // becomes "[", "  1" and "]" on three lines.
      size_t mark = path_.size();
      path_ += fmt::format("[{}]", index++);
      if (!Value(element, depth + 1)) return false;
      // Cuts the path back to the array's own, or the next element would read "[0][1]". On failure
      // this is skipped: Fail has already used the path.
      path_.resize(mark);
    }
    out_ += '\n';
    Indent(depth);
    out_ += ']';
    return true;
  }

  bool Object(const J& value, int depth) {
    if (value.empty()) {
      out_ += "{}";
      return true;
    }
    out_ += "{\n";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (!first) out_ += ",\n";
      first = false;
      Indent(depth + 1);
      String(it.key());
      out_ += ": ";
      size_t mark = path_.size();
      // The dot goes only between parts, so a top-level key stands alone and a nested one reads
      // "waves[2].count".
      path_ += (path_.empty() ? "" : ".") + it.key();
      if (!Value(it.value(), depth + 1)) return false;
      path_.resize(mark);
    }
    out_ += '\n';
    Indent(depth);
    out_ += '}';
    return true;
  }

  // nlohmann does the escaping; bad UTF-8 becomes U+FFFD rather than failing the whole save.
  void String(const std::string& text) {
    out_ += json(text).dump(-1, ' ', false, json::error_handler_t::replace);
  }

  void Indent(int depth) { out_.append(static_cast<size_t>(depth) * 2, ' '); }

  // Returns false so that callers can report and stop in one statement. Must run while path_ still
  // names the bad value.
  bool Fail(const std::string& why) {
    if (error_ != nullptr) {
      *error_ =
          path_.empty() ? fmt::format("top-level value: {}", why) : fmt::format("key '{}': {}", path_, why);
    }
    return false;
  }

  std::string* error_;
  std::string out_;
  std::string path_;
};

// A refused value gives nullopt, never the text written up to that point.
template <typename J>
std::optional<std::string> DumpAny(const J& value, std::string* error) {
  Writer<J> writer(error);
  if (!writer.Value(value, 0)) return std::nullopt;
  std::string text = writer.Take();
  text += '\n';
  return text;
}

}  // namespace

// A value outside a float's range also gives the fallback, just like a missing key.
float Json::GetFloat(const json& obj, std::string_view key, float fallback) {
  const json* value = Find(obj, key);
  return value ? AsFloat(*value).value_or(fallback) : fallback;
}

int Json::GetInt(const json& obj, std::string_view key, int fallback) {
  const json* value = Find(obj, key);
  return value ? AsInt(*value).value_or(fallback) : fallback;
}

bool Json::GetBool(const json& obj, std::string_view key, bool fallback) {
  const json* value = Find(obj, key);
  // Only true and false count; 0, 1 and "true" give the fallback.
  return value && value->is_boolean() ? value->get<bool>() : fallback;
}

std::string Json::GetString(const json& obj, std::string_view key, std::string_view fallback) {
  const json* value = Find(obj, key);
  return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

const json& Json::GetArray(const json& obj, std::string_view key) {
  // Static because a reference is returned: the empty array must outlive the call. A found array
  // is returned by reference into `obj`, so do not pass a temporary and keep the result.
  static const json kEmpty = json::array();
  const json* value = Find(obj, key);
  return value && value->is_array() ? *value : kEmpty;
}

float Json::RequireFloat(const json& obj, std::string_view key, std::string_view where) {
  const json& value = Required(obj, key, where);
  if (!value.is_number()) ThrowKind(where, key, "a number", value);
  std::optional<float> f = AsFloat(value);
  // Reached only by a number, since other kinds threw above; 1e39 ends here, with its value in the
  // message.
  if (!f) ThrowAt(where, key, fmt::format("{} does not fit in a float", value.dump()));
  return *f;
}

int Json::RequireInt(const json& obj, std::string_view key, std::string_view where) {
  const json& value = Required(obj, key, where);
  if (!value.is_number()) ThrowKind(where, key, "an integer", value);
  std::optional<int> i = AsInt(value);
  // Covers both a fraction such as 3.5 and a whole number outside int, so the message states both
  // conditions.
  if (!i) ThrowAt(where, key, fmt::format("expected an integer that fits in an int, got {}", value.dump()));
  return *i;
}

bool Json::RequireBool(const json& obj, std::string_view key, std::string_view where) {
  const json& value = Required(obj, key, where);
  if (!value.is_boolean()) ThrowKind(where, key, "a boolean", value);
  return value.get<bool>();
}

std::string Json::RequireString(const json& obj, std::string_view key, std::string_view where) {
  const json& value = Required(obj, key, where);
  if (!value.is_string()) ThrowKind(where, key, "a string", value);
  return value.get<std::string>();
}

const json& Json::RequireArray(const json& obj, std::string_view key, std::string_view where) {
  const json& value = Required(obj, key, where);
  if (!value.is_array()) ThrowKind(where, key, "an array", value);
  return value;
}

const json& Json::RequireObject(const json& obj, std::string_view key, std::string_view where) {
  const json& value = Required(obj, key, where);
  if (!value.is_object()) ThrowKind(where, key, "an object", value);
  return value;
}

// Retries until the text parses or an error is thrown. With `outOfRange` given, {"a":1e400} is
// listed as key "a", text "1e400", becomes {"a":null} and is parsed again. Each round replaces one
// number, so the list follows the order in the text.
json Json::Parse(std::string_view text, std::string_view where, std::vector<OutOfRangeNumber>* outOfRange) {
  std::string patched;  // the text with each number found out of range replaced by null
  for (int attempt = 0;; ++attempt) {
    // An empty `patched` means nothing has been replaced yet; after a replacement it holds at
    // least "null".
    std::string_view current = patched.empty() ? text : std::string_view(patched);
    try {
      return json::parse(current.begin(), current.end());
    } catch (const json::parse_error& e) {
      // e.byte counts from 1 and points just past the character that stopped the parser.
      size_t stop = std::min(e.byte > 0 ? e.byte - 1 : 0, current.size());
      const TextPlace place = PlaceOf(current, stop);
      throw LoadError(fmt::format("{}: line {}, column {} (byte {}): malformed JSON: {}", where, place.line,
                                  place.column, e.byte, ReasonOf(e.what())));
    } catch (const json::out_of_range&) {
      // nlohmann reports a number beyond a double (1e400) with neither its key nor its place.
      const NumberOverflow overflow = LocateOverflow(current);
      const TextPlace place = PlaceOf(current, std::min(overflow.start, current.size()));
      // A number is replaced only if the caller asked for the list, its place is known (npos fails
      // the size test) and the limit is not used up: attempts 0 to 63 replace 64 numbers, and a
      // 65th throws.
      if (outOfRange == nullptr || overflow.start >= current.size() || attempt >= kMaxOutOfRangeNumbers) {
        throw LoadError(fmt::format("{}: key '{}': {} is beyond the range of a number (line {}, column {})", where,
                                    overflow.key, overflow.token, place.line, place.column));
      }
      outOfRange->push_back({overflow.key, overflow.token});
      // Patches a separate copy, since `current` may be a view of `patched` itself.
      std::string next(current);
      next.replace(overflow.start, overflow.token.size(), "null");
      patched = std::move(next);
    } catch (const json::exception& e) {
      // Turns any other nlohmann exception into LoadError, so callers have one type to catch.
      throw LoadError(fmt::format("{}: malformed JSON: {}", where, ReasonOf(e.what())));
    }
  }
}

json Json::ParseFile(const std::filesystem::path& file, std::vector<OutOfRangeNumber>* outOfRange) {
  std::string error;
  std::optional<std::string> text = AtomicFile::Read(file, &error);
  // The reason from Read already names the file, so it is thrown as it stands.
  if (!text) throw LoadError(error);
  return Parse(*text, file.string(), outOfRange);
}

std::optional<std::string> Json::Dump(const nlohmann::ordered_json& value, std::string* error) {
  return DumpAny(value, error);
}

std::optional<std::string> Json::Dump(const json& value, std::string* error) { return DumpAny(value, error); }

std::string Json::NumberText(double value) {
  char buffer[64];
  float asFloat = static_cast<float>(value);
  // Equality after widening shows the double came from a float. 0.1f is held as
  // 0.10000000149011612, and printing it as a double would put all those digits in the file.
  std::to_chars_result result = std::isfinite(asFloat) && static_cast<double>(asFloat) == value
                                    ? std::to_chars(buffer, buffer + sizeof buffer, asFloat)
                                    : std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // 100 prints as "100" and becomes "100.0", while 1e+20 already reads back as floating point
  // through its exponent. Infinity and NaN get no suffix.
  if (text.find_first_of(".e") == std::string::npos && std::isfinite(value)) text += ".0";
  return text;
}

std::optional<float> Json::ToFloat(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // The range is symmetric, so -kMax is the lowest float. Values too small for a float are not
  // refused: 1e-50 becomes 0.
  if (!std::isfinite(value) || value > kMax || value < -kMax) return std::nullopt;
  return static_cast<float>(value);
}

// NaN and both infinities give the fallback, which is returned unchecked.
float Json::FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

double Json::FiniteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace engine
