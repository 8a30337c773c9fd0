// The sound table's recipes: every clip is synthesized at start, so a recipe that would take minutes or gigabytes
// is refused at load, naming the entry and the key. The clips are synthesized side by side: each must be the one
// its recipe gives on its own, in the table's order, and a broken table must name the first broken entry, as a plain
// loop would.
#include "game/scene_services/SoundTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/LoadError.h"
#include "support/HeadlessDriver.h"
#include "support/TempFolder.h"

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

// One refused recipe: the JSON text and the fragment that the error must contain to show which key
// was at fault. The name also becomes the test's suffix, so it has to be unique and alphanumeric.
struct AbsurdRecipe {
  const char* name;
  const char* recipe;
  const char* key;
};
void PrintTo(const AbsurdRecipe& c, std::ostream* out) { *out << c.name; }

class SoundRecipe : public ::testing::TestWithParam<AbsurdRecipe> {};

// The third argument of Synthesize is the place the caller is reading from, and it must come back
// in the message next to the key. Only LoadError is caught, so a typo in a recipe's own JSON fails
// the test as a different exception.
TEST_P(SoundRecipe, BeyondItsBoundsIsALoadError) {
  try {
    game::SoundTable::Synthesize("x", nlohmann::json::parse(GetParam().recipe), "sounds.json: sounds[3] 'x'");
    FAIL() << "accepted";
  } catch (const engine::LoadError& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr("sounds.json: sounds[3] 'x'"), HasSubstr(GetParam().key)));
  }
}

// Each recipe is valid JSON with one value out of bounds. At a bpm of 1e-6 a single beat lasts 60
// / 1e-6 = 6e7 seconds. The note 4294967357 is 2^32 + 61, so narrowing it to 32 bits before the
// range check would let it pass as note 61.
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

using nlohmann::json;

// Parsed anew on each call, so a test can damage its copy without affecting the next case.
json RealTable() {
  std::ifstream in(HeadlessDriver::SourceDataDir() / "sounds.json");
  return json::parse(in);
}

TEST(SoundTable, ClipsAreTheRecipesOwnInTheTablesOrder) {
  const json doc = RealTable();
  const game::SoundTable table = game::SoundTable::Load(HeadlessDriver::SourceDataDir() / "sounds.json");
  ASSERT_EQ(table.sounds.size(), doc["sounds"].size());
  for (size_t i = 0; i < table.sounds.size(); ++i) {
    const std::string name = doc["sounds"][i]["name"];
    ASSERT_EQ(table.sounds[i].name, name);
    // Samples are compared exactly, so a recipe has to give the same clip each time it is
    // synthesized, whatever else is being synthesized beside it.
    EXPECT_EQ(table.sounds[i].clip->samples(), game::SoundTable::Synthesize(name, doc["sounds"][i], name)->samples())
        << name;
  }
  EXPECT_EQ(table.stageMusic->samples(), game::SoundTable::Synthesize("stage", doc["music"]["stage"], "")->samples());
  EXPECT_EQ(table.bossMusic->samples(), game::SoundTable::Synthesize("boss", doc["music"]["boss"], "")->samples());
}

TEST(SoundTable, TheFirstBrokenEntryInOrderIsTheOneNamed) {
  struct Case {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* named;
  };
  // Most cases carry two faults of different kinds. In the first, checking the shape of all
  // entries before synthesizing would report sounds[3], although sounds[1] comes earlier; the
  // second case swaps the two faults. The third does the same with music, which comes after the
  // sounds.
  const Case cases[] = {
      {"a bad recipe before a malformed entry",
       [](json& d) {
         d["sounds"][1]["layers"][0]["wave"] = "hum";
         d["sounds"][3] = 7;
       },
       "sounds[1]"},
      {"a malformed entry before a bad recipe",
       [](json& d) {
         d["sounds"][1] = 7;
         d["sounds"][3]["layers"][0]["wave"] = "hum";
       },
       "sounds[1]: expected an object"},
      {"a bad recipe before missing music",
       [](json& d) {
         d["sounds"][2]["layers"] = json::array();
         d.erase("music");
       },
       "sounds[2]"},
      {"bad music after good sounds", [](json& d) { d["music"]["boss"]["bpm"] = 0; }, "music.boss"},
  };
  TempFolder temp("md-sounds");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json doc = RealTable();
    c.breakIt(doc);
    const auto file = temp.Write("sounds.json", doc.dump());
    try {
      game::SoundTable::Load(file);
      // Does not return, so the remaining cases still run after one wrongly loads.
      ADD_FAILURE() << "loaded";
    } catch (const engine::LoadError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.named));
    }
  }
}

}  // namespace
}  // namespace test
