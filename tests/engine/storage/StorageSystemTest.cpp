/*
 * Runs StorageSystem inside a World and checks its work at start, on pause and at shutdown. Paths
 * takes the data folder first and the save folder second; text resources come from the one,
 * settings go to the other. What was saved is read back through a separate Settings, not from the
 * system's own memory.
 */
#include "engine/storage/StorageSystem.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(StorageSystem, WritesSettingsWhenTheAppGoesToTheBackground) {
  test::TempDir data, save;
  World world;
  auto& storage = world.AddSystem<StorageSystem>(Paths{data.Path(), save.Path()});
  ASSERT_EQ(world.GetSystem<StorageSystem>(), &storage);

  storage.settings().SetFloat("musicVolume", 0.5f);
  // Flush is not called here, so the pause alone has to cause the write.
  world.SetAppPaused(true);
  ASSERT_TRUE(fs::exists(save.Path() / "settings.json"));
  EXPECT_FALSE(storage.settings().HasUnsavedChanges());
  EXPECT_EQ(Settings(save.Path()).GetFloat("musicVolume", -1), 0.5f);
}

TEST(StorageSystem, KeepsChangesMadeAfterTheLastFlushWhenTheWorldEnds) {
  test::TempDir data, save;
  {
    World world;
    auto& storage = world.AddSystem<StorageSystem>(Paths{data.Path(), save.Path()});
    storage.settings().SetInt("lastStage", 4);
    EXPECT_TRUE(storage.Flush());
    // Set after the last Flush, so only the end of the World at the closing brace can bring 5 to
    // the disk.
    storage.settings().SetInt("lastStage", 5);
  }
  EXPECT_EQ(Settings(save.Path()).GetInt("lastStage", -1), 5);
}

// A kill during a write leaves its temporary file; without this they pile up run after run.
TEST(StorageSystem, RemovesTemporaryFilesThatInterruptedWritesLeft) {
  test::TempDir data, save;
  save.WriteFile(".playerData.json.tmp-Ab12Cd", "{\"gold\": 1");
  save.WriteFile(".settings.json.tmp-000000", "");
  save.WriteFile("playerData.json", "{}");
  log::Capture capture;
  World world;
  // Adding the system is enough to trigger the cleanup. It goes by the name, a leading dot and
  // ".tmp-" with a suffix, so playerData.json stays.
  world.AddSystem<StorageSystem>(Paths{data.Path(), save.Path()});
  EXPECT_FALSE(fs::exists(save.Path() / ".playerData.json.tmp-Ab12Cd"));
  EXPECT_FALSE(fs::exists(save.Path() / ".settings.json.tmp-000000"));
  EXPECT_TRUE(fs::exists(save.Path() / "playerData.json"));
  EXPECT_EQ(capture.Count("removed 2 temporary file(s)"), 1u);
}

TEST(StorageSystem, ReadsTextResourcesFromTheDataFolder) {
  test::TempDir data, save;
  data.WriteFile("Resources/Stages/w1.json", "{\"waves\": []}");
  World world;
  auto& storage = world.AddSystem<StorageSystem>(Paths{data.Path(), save.Path()});
  // The caller leaves out both the Resources folder and the .json ending; an absent file gives
  // nullopt.
  EXPECT_EQ(storage.textResources().Load("Stages/w1"), "{\"waves\": []}");
  EXPECT_EQ(storage.textResources().Load("Stages/w2"), std::nullopt);
}

}  // namespace
}  // namespace engine
