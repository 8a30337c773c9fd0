/*
 * Turns a script into a list of timed events and feeds them to a world's input as its clock passes
 * them. Load reads the whole file and hands it to Parse, which cuts it into lines and lets a
 * LineParser check each one and build its event. Any bad line throws, so a script either loads
 * completely or not at all. Events are stored in time order, and DeliverDue relies on that order
 * to walk the list once with next_.
 */
#include "engine/backend/headless/InputScript.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/core/LoadError.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Accumulated frame times fall a hair short of round stamps (30 x 1/60 is not exactly 0.5).
constexpr double kStampSlack = 1e-6;

// The words are views into `line`, so the script text must outlive them. Runs of blanks never
// yield an empty word, and a blank line yields an empty list.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Typed text arrives as UTF-8; a malformed sequence would reach text fields as garbage.
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The leading bits give the number of continuation bytes to follow. 99 marks a byte that
    // cannot start a character, such as a stray continuation byte.
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 99;
    // Lead bytes 0xC0 and 0xC1 could only encode ASCII in two bytes, so they are refused here. The
    // last test catches a character cut off by the end of the text and keeps the loop below in
    // bounds.
    if (extra == 99 || (extra == 1 && c < 0xC2) || i + extra >= text.size()) return false;
    // The mask keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 extra
    // bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

// The text of a "text" line: what follows the verb and the one space or tab after it, up to the end of the line.
std::string_view TextAfterVerb(std::string_view line) {
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  };
  auto skipWord = [&] {
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  };
  skipBlanks();
  skipWord();  // the stamp
  skipBlanks();
  skipWord();  // "text"
  // Only one separator is dropped, so further blanks belong to the text: two spaces after the verb
  // type one leading space. At the end of the line the result is empty, which the caller rejects.
  if (i < line.size()) ++i;
  return line.substr(i);
}

// The whole word must be a number, so "1.5s" is refused. from_chars also accepts "inf" and "nan",
// hence the finite check.
std::optional<double> Number(std::string_view word) {
  double value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Holds views of the source name and the raw line, so it must not outlive the text being parsed.
class LineParser {
 public:
  // `rawLine` is the line before its comment is cut off, for the literal text of a "text" event.
  LineParser(std::string_view where, int line, std::string_view rawLine, glm::vec2 referenceSize)
      : where_(where), line_(line), rawLine_(rawLine), referenceSize_(referenceSize) {}

  // `words` must not be empty, as the first is read unchecked; InputScript::Parse skips blank
  // lines before calling. Fail never returns, so the code after each check can rely on it having
  // passed.
  InputScript::Event Parse(const std::vector<std::string_view>& words) {
    InputScript::Event event;
    event.line = line_;
    std::optional<double> at = Number(words[0]);
    if (!at) Fail(fmt::format("'{}' is not a time in seconds", words[0]));
    if (*at < 0) Fail(fmt::format("time {} is negative", words[0]));
    event.at = *at;
    if (words.size() < 2) Fail("missing the event after the time (press, move, release, key, keydown, keyup, text)");

    std::string_view verb = words[1];
    if (verb == "press" || verb == "move" || verb == "release") {
      event.kind = verb == "press" ? InputScript::Kind::Press
                   : verb == "move" ? InputScript::Kind::Move
                                    : InputScript::Kind::Release;
      if (words.size() < 4) Fail(fmt::format("'{}' needs x and y in reference pixels", verb));
      event.position = {Coordinate(words[2], "x", referenceSize_.x), Coordinate(words[3], "y", referenceSize_.y)};
      ExpectEnd(words, 4);
    } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
      event.kind = verb == "key" ? InputScript::Kind::KeyTap
                   : verb == "keydown" ? InputScript::Kind::KeyDown
                                       : InputScript::Kind::KeyUp;
      if (words.size() < 3) Fail(fmt::format("'{}' needs a key name", verb));
      std::optional<Key> key = KeyFromName(words[2]);
      if (!key) Fail(fmt::format("unknown key '{}'", words[2]));
      event.key = *key;
      ExpectEnd(words, 3);
    } else if (verb == "text") {
      event.kind = InputScript::Kind::Text;
      // Taken from the raw line, because `words` has lost the original spacing and everything from
      // a '#' on. For the same reason there is no ExpectEnd here.
      event.text = std::string(TextAfterVerb(rawLine_));
      if (event.text.empty()) Fail("'text' needs the text to type after it");
      if (!IsUtf8(event.text)) Fail("the text is not valid UTF-8");
    } else {
      Fail(fmt::format("unknown event '{}' (expected press, move, release, key, keydown, keyup or text)", verb));
    }
    return event;
  }

  [[noreturn]] void Fail(std::string_view why) const {
    throw LoadError(fmt::format("{}: line {}: {}", where_, line_, why));
  }

 private:
  float Coordinate(std::string_view word, const char* axis, float limit) const {
    std::optional<double> value = Number(word);
    if (!value) Fail(fmt::format("{} '{}' is not a number", axis, word));
    // Both edges are allowed, so x = 1080 is valid on a 1080-wide reference.
    if (*value < 0 || *value > limit)
      Fail(fmt::format("{} {} is outside the reference screen (0 to {})", axis, word, limit));
    return float(*value);
  }

  void ExpectEnd(const std::vector<std::string_view>& words, size_t expected) const {
    // Extra words are an error rather than ignored, so a mistyped line does not half work.
    if (words.size() > expected) Fail(fmt::format("unexpected '{}' at the end of the line", words[expected]));
  }

  std::string_view where_;
  int line_;
  std::string_view rawLine_;
  glm::vec2 referenceSize_;
};

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file, glm::vec2 referenceSize) {
  std::error_code ec;
  // On some platforms fopen succeeds on a directory and only the read fails, so this check gives a
  // clearer message. A missing file is not a directory and goes on to fopen, which sets errno.
  if (std::filesystem::is_directory(file, ec))
    throw LoadError(fmt::format("{}: cannot read the input script: it is a directory", file.string()));
  std::FILE* handle = std::fopen(file.c_str(), "rb");
  if (!handle)
    throw LoadError(fmt::format("{}: cannot read the input script: {}", file.string(), std::strerror(errno)));
  std::string text;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, handle)) > 0) text.append(buffer, got);
  // The error flag has to be read before fclose, after which the handle is gone.
  const bool failed = std::ferror(handle);
  std::fclose(handle);
  if (failed) throw LoadError(fmt::format("{}: cannot read the input script: read error", file.string()));
  return Parse(text, file.string(), referenceSize);
}

InputScript InputScript::Parse(std::string_view text, std::string_view where, glm::vec2 referenceSize) {
  InputScript script;
  script.referenceSize_ = referenceSize;
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Without a final newline this goes one past the size, which ends the loop.
    start = end + 1;
    // Blank and comment lines count too, so the numbers in messages match the file.
    ++lineNumber;
    // Stripped before the raw line is kept, or a file with CRLF endings would type a carriage
    // return at the end of its text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view rawLine = line;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    LineParser parser(where, lineNumber, rawLine, referenceSize);
    Event event = parser.Parse(words);
    // Equal stamps are allowed and keep their order in the file. Going back is refused because
    // DeliverDue stops at the first event that is not yet due.
    if (!script.events_.empty() && event.at < script.events_.back().at)
      parser.Fail(fmt::format("time {} is earlier than the line before ({})", words[0], script.events_.back().at));
    script.events_.push_back(event);
  }
  return script;
}

void InputScript::DeliverDue(World& world, double frameRealTime) {
  // On a 540 x 960 screen with a 1080 x 1920 reference the scale is 0.5, so the point 540, 1500
  // lands at 270, 750. Neither side of the reference size may be zero.
  const glm::vec2 scale(float(world.screen.width) / referenceSize_.x, float(world.screen.height) / referenceSize_.y);
  // A long frame delivers every event it has passed, in script order.
  while (next_ < events_.size() && events_[next_].at <= frameRealTime + kStampSlack) {
    // Moving next_ on as the event is taken means each one is delivered once.
    const Event& e = events_[next_++];
    switch (e.kind) {
      case Kind::Press: world.input.PushPointer(PointerAction::Press, e.position * scale); break;
      case Kind::Move: world.input.PushPointer(PointerAction::Move, e.position * scale); break;
      case Kind::Release: world.input.PushPointer(PointerAction::Release, e.position * scale); break;
      case Kind::KeyTap:
        world.input.PushKey(e.key, true);
        world.input.PushKey(e.key, false);
        break;
      case Kind::KeyDown: world.input.PushKey(e.key, true); break;
      case Kind::KeyUp: world.input.PushKey(e.key, false); break;
      case Kind::Text: world.input.PushText(e.text); break;
    }
  }
}

}  // namespace engine
