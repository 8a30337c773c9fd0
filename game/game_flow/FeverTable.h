#pragma once
// The authored fever, data/fever.json: how full the gauge must be to start a fever and how long the fever's
// auto-merge lasts.
#include <filesystem>

namespace game {

struct FeverTable {
  float maxFeverValue = 0;  // merges that fill the gauge
  float feverTime = 0;      // game seconds of auto-merge

  // Throws engine::LoadError naming the file, the key and the reason: a value missing, not above 0, or a key the
  // game does not know.
  static FeverTable Load(const std::filesystem::path& file);
};

}  // namespace game
