#pragma once
// The authored sound table, data/sounds.json: every sound name with the recipe its clip is synthesized from
// (there are no sound files), and the two music loops.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "game/scene_services/AudioManager.h"

namespace game {

struct SoundTable {
  std::vector<SoundData> sounds;
  engine::AudioClipPtr stageMusic;
  engine::AudioClipPtr bossMusic;

  // Throws engine::LoadError naming the file, the entry and the reason.
  static SoundTable Load(const std::filesystem::path& file);
  // A clip from one recipe: {"layers": [...]} or {"bpm", "notes", ...} for music.
  static engine::AudioClipPtr Synthesize(const std::string& name, const nlohmann::json& recipe,
                                         const std::string& where);
};

}  // namespace game
