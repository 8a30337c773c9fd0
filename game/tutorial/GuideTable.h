#pragma once
// The authored first-run guide, data/guide.json: the step the guide starts at and, for each step, its typed
// message, where the message box stands and what the step highlights (points and boxes in 1080 x 1920 reference
// pixels from the screen's top-left corner).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace game {

struct GuideStepEntry {
  std::string message;                // may be empty: the step shows no message box
  std::optional<glm::vec2> anchor;    // the message box's centre; none: it stays where it stands
  std::optional<glm::vec4> highlight; // x, y, width, height
};

struct GuideTable {
  // The steps the guide runs through: four completed by game actions and the tip step after them.
  static constexpr int kStepsRun = 5;

  int startStep = 1;  // 0: no guide
  std::vector<GuideStepEntry> steps;

  // Throws engine::LoadError naming the file, the step, the key and the reason: fewer steps than the guide runs
  // through, a start step outside them, a point or box off the screen, or a key the guide does not know.
  static GuideTable Load(const std::filesystem::path& file);
};

}  // namespace game
