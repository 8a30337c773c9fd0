// The sound table's recipes: every clip is synthesized at start, so a recipe that would take minutes or gigabytes
// is refused at load, naming the entry and the key.
#include "game/scene_services/SoundTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

TEST(SoundTable, TheAuthoredTableLoads) {
  const game::SoundTable table = game::SoundTable::Load(HeadlessDriver::SourceDataDir() / "sounds.json");
  EXPECT_FALSE(table.sounds.empty());
  EXPECT_TRUE(table.stageMusic);
  EXPECT_TRUE(table.bossMusic);
}

struct AbsurdRecipe {
  const char* name;
  const char* recipe;
  const char* key;
};
void PrintTo(const AbsurdRecipe& c, std::ostream* out) { *out << c.name; }

class SoundRecipe : public ::testing::TestWithParam<AbsurdRecipe> {};

TEST_P(SoundRecipe, BeyondItsBoundsIsALoadError) {
  try {
    game::SoundTable::Synthesize("x", nlohmann::json::parse(GetParam().recipe), "sounds.json: sounds[3] 'x'");
    FAIL() << "accepted";
  } catch (const engine::LoadError& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr("sounds.json: sounds[3] 'x'"), HasSubstr(GetParam().key)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundRecipe,
    ::testing::Values(
        AbsurdRecipe{"LayerOfTenMillionSeconds", R"({"layers": [{"wave": "sine", "hz": 440, "seconds": 1e7}]})",
                     "key 'seconds'"},
        AbsurdRecipe{"LayerFarOff",
                     R"({"layers": [{"wave": "noise", "seconds": 0.1, "at": 1e9}]})", "key 'at'"},
        AbsurdRecipe{"CrawlingTempo", R"({"bpm": 1e-6, "notes": [60, 62]})", "key 'bpm'"},
        AbsurdRecipe{"EndlessNotes", R"({"bpm": 120, "notes": [60], "noteBeats": 1e6})", "key 'noteBeats'"},
        AbsurdRecipe{"BackwardNotes", R"({"bpm": 120, "notes": [60], "noteBeats": -1})", "key 'noteBeats'"},
        AbsurdRecipe{"NoteBeyondMidi", R"({"bpm": 120, "notes": [60, 4294967357]})", "notes[1]"},
        AbsurdRecipe{"BassBeyondMidi", R"({"bpm": 120, "notes": [60, 62], "bass": [-5]})", "bass[0]"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test
