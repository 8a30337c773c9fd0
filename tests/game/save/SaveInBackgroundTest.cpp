// The save the game makes as it plays goes through the storage's background writer: a frame that saves does not
// wait for the disk, yet everything that looks at the save file sees it as if it had been written at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/AtomicFile.h"
#include "game/save/SaveManager.h"
#include "support/HeadlessDriver.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using game::PlayerData;
using game::SaveManager;

class SaveInBackgroundTest : public ::testing::Test {
 protected:
  SaveInBackgroundTest() { driver.storage().writer().SetWriteThrough(false); }
  SaveManager& Manager() { return driver.world().CreateObject("SaveManager").AddComponent<SaveManager>(); }
  static PlayerData WithGold(int gold) {
    PlayerData data;
    data.gold = gold;
    data.fieldItems = {{game::MergeItemType::HP, 2, float(gold), -1}};
    return data;
  }

  HeadlessDriver driver;
};

TEST_F(SaveInBackgroundTest, LoadAndDeleteSeeEachSaveAsSoonAsItIsMadeAndTheLastOneWins) {
  SaveManager& save = Manager();
  save.SaveInBackground(WithGold(1));
  EXPECT_TRUE(fs::exists(save.filePath())) << "the first save of a new game is there at once";
  for (int gold = 2; gold <= 60; ++gold) {
    save.SaveInBackground(WithGold(gold));
    if (gold % 20 == 0) {
      EXPECT_EQ(save.Load(), WithGold(gold)) << "a load reads the save just made";
    }
  }
  driver.Frames(1);
  EXPECT_EQ(save.Load(), WithGold(60));

  save.SaveInBackground(WithGold(61));
  save.Delete();
  driver.storage().Flush();
  EXPECT_FALSE(fs::exists(save.filePath())) << "a save on its way does not bring a deleted file back";
}

TEST_F(SaveInBackgroundTest, EachEndIsLoggedOnTheFrameThreadOnceTheWriteEndedAndAFailureIsAnError) {
  SaveManager& save = Manager();
  save.SaveInBackground(WithGold(1));
  driver.ClearLog();
  save.SaveInBackground(WithGold(2));
  EXPECT_EQ(driver.log().Count("데이터 저장 완료"), 0u) << "nothing is claimed before the write ends";
  driver.Frames(1);
  driver.storage().writer().WaitIdle();
  EXPECT_EQ(driver.log().Count("✅ 데이터 저장 완료: " + save.filePath().string()), 1u);

  fs::remove_all(driver.saveDir());
  fs::create_directories(driver.saveDir() / SaveManager::kFileName);  // a folder where the file should be
  save.SaveInBackground(WithGold(3));
  driver.storage().writer().WaitIdle();
  ASSERT_EQ(driver.Errors().size(), 1u);
  EXPECT_THAT(driver.Errors().front(), ::testing::HasSubstr("데이터 저장 실패"));
  EXPECT_THAT(driver.Errors().front(), ::testing::HasSubstr(save.filePath().string()));
}

}  // namespace
}  // namespace test
