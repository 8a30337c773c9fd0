// The sound table synthesizes its clips side by side: the clips must be the ones each recipe gives on its own,
// in the table's order, and a broken table must name the first broken entry, as a plain loop would.
#include "game/scenes/SoundTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/LoadError.h"
#include "support/HeadlessDriver.h"
#include "support/TempFolder.h"

namespace test {
namespace {

using nlohmann::json;

// Parses the file anew on each call, so a caller may damage its copy without touching the next
// one's.
json RealTable() {
  std::ifstream in(HeadlessDriver::SourceDataDir() / "sounds.json");
  return json::parse(in);
}

TEST(SoundTable, ClipsAreTheRecipesOwnInTheTablesOrder) {
  const json doc = RealTable();
  const game::SoundTable table = game::SoundTable::Load(HeadlessDriver::SourceDataDir() / "sounds.json");
  ASSERT_EQ(table.sounds.size(), doc["sounds"].size());
  for (size_t i = 0; i < table.sounds.size(); ++i) {
    // The name is asserted before the samples are compared, so a table in the wrong order stops
    // here instead of reporting a string of sample mismatches.
    const std::string name = doc["sounds"][i]["name"];
    ASSERT_EQ(table.sounds[i].name, name);
    EXPECT_EQ(table.sounds[i].clip->samples(), game::SoundTable::Synthesize(name, doc["sounds"][i], name)->samples())
        << name;
  }
  EXPECT_EQ(table.stageMusic->samples(), game::SoundTable::Synthesize("stage", doc["music"]["stage"], "")->samples());
  EXPECT_EQ(table.bossMusic->samples(), game::SoundTable::Synthesize("boss", doc["music"]["boss"], "")->samples());
}

TEST(SoundTable, TheFirstBrokenEntryInOrderIsTheOneNamed) {
  // breakIt damages a good document in place; named is a piece of text the resulting error must
  // contain.
  struct Case {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* named;
  };
  // The first three cases break two places at once, and the earlier must win. Entries 1 and 3 are
  // broken both ways round, so neither kind of fault may take precedence over position: sounds[1]
  // is expected each time.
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
      // Reached when Load did not throw. The failure is recorded without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const engine::LoadError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.named));
    }
  }
}

}  // namespace
}  // namespace test
