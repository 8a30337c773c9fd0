/*
 * Reads a JSON document of guide steps into a GuideTable and stops with a LoadError at the first
 * thing it cannot accept. Load parses the file, turns away unknown top-level keys, then passes
 * each element of "steps" to Step, which uses Numbers and OnScreen to check coordinates before
 * storing them. The start step is checked last, because its upper bound is the number of steps
 * just read. The `where` prefix grows on the way down, so an error raised in a helper still names
 * file, step and key.
 */
#include "game/tutorial/GuideTable.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"
#include "engine/storage/Json.h"

namespace game {

namespace {

using engine::LoadError;
using nlohmann::json;

constexpr float kWidth = 1080;
constexpr float kHeight = 1920;

// Numbers of an array of `count`, each finite.
std::vector<float> Numbers(const json& value, size_t count, const std::string& where) {
  if (!value.is_array() || value.size() != count)
    throw LoadError(where + ": expected an array of " + std::to_string(count) + " numbers");
  std::vector<float> numbers;
  for (const json& n : value) {
    // is_number has to come first: get<double> on a string or an object would throw the JSON
    // library's own exception instead of a LoadError.
    if (!n.is_number() || !std::isfinite(n.get<double>())) throw LoadError(where + ": expected numbers");
    numbers.push_back(n.get<float>());
  }
  return numbers;
}

// The edges count as on screen: a box at x 980 with width 100 ends at exactly 1080 and passes, one
// pixel more is refused.
bool OnScreen(float x, float y) { return x >= 0 && x <= kWidth && y >= 0 && y <= kHeight; }

GuideStepEntry Step(const json& entry, const std::string& where) {
  if (!entry.is_object()) throw LoadError(where + ": expected an object");
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (it.key() != "message" && it.key() != "anchor" && it.key() != "highlight")
      throw LoadError(where + ": key '" + it.key() + "': not a guide step key");
  GuideStepEntry step;
  step.message = engine::Json::RequireString(entry, "message", where);
  // An explicit null means the same as a missing key and leaves the optional empty. The contains
  // test must stay in front, since operator[] on a const json requires the key to exist.
  if (entry.contains("anchor") && !entry["anchor"].is_null()) {
    const auto p = Numbers(entry["anchor"], 2, where + ": key 'anchor'");
    if (!OnScreen(p[0], p[1])) throw LoadError(where + ": key 'anchor': the point is off the screen");
    step.anchor = glm::vec2(p[0], p[1]);
  }
  if (entry.contains("highlight") && !entry["highlight"].is_null()) {
    const auto b = Numbers(entry["highlight"], 4, where + ": key 'highlight'");
    if (!(b[2] > 0 && b[3] > 0) || !OnScreen(b[0], b[1]) || !OnScreen(b[0] + b[2], b[1] + b[3]))
      throw LoadError(where + ": key 'highlight': the box must have a size and lie on the screen");
    step.highlight = glm::vec4(b[0], b[1], b[2], b[3]);
  }
  return step;
}

}  // namespace

GuideTable GuideTable::Load(const std::filesystem::path& file) {
  const json doc = engine::Json::ParseFile(file);
  const std::string fileName = file.filename().string();
  if (!doc.is_object()) throw LoadError(fileName + ": expected an object");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "startStep" && it.key() != "steps")
      throw LoadError(fileName + ": key '" + it.key() + "': not a guide key");
  GuideTable table;
  const json& steps = engine::Json::RequireArray(doc, "steps", fileName);
  for (size_t i = 0; i < steps.size(); ++i)
    table.steps.push_back(Step(steps[i], fileName + ": steps[" + std::to_string(i) + "] (step " +
                                             std::to_string(i + 1) + ")"));
  // With fewer, a continue button would end the guide on a step that holds the battle for good.
  if (int(table.steps.size()) < kStepsRun)
    throw LoadError(fileName + ": key 'steps': " + std::to_string(table.steps.size()) + " steps, the guide runs " +
                    "through " + std::to_string(kStepsRun));
  table.startStep = engine::Json::RequireInt(doc, "startStep", fileName);
  // With five steps, 0 to 5 are accepted; the value counts from 1, while steps[i] counts from 0.
  if (table.startStep < 0 || table.startStep > int(table.steps.size()))
    throw LoadError(fileName + ": key 'startStep': must be 0 (no guide) or a step from 1 to " +
                    std::to_string(table.steps.size()));
  return table;
}

}  // namespace game
