/*
 * Exercises the store behind settings.json: typed values, when the file is written, and how the
 * store carries on after bad content or a failed write. Values set in memory reach the disk
 * through Save or Flush, and a second Settings on the same folder then shows what really arrived.
 * Where loading itself should warn, the log capture is created before the Settings, because the
 * constructor does the reading.
 */
#include "engine/storage/Settings.h"

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string_view>

#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(Settings, RoundTripsAcrossInstancesKeepingKinds) {
  test::TempDir temp;
  {
    Settings settings(temp.Path());
    settings.SetFloat("musicVolume", 0.1f);
    settings.SetFloat("sfxVolume", 1.0f);
    settings.SetInt("lastStage", 12);
    settings.SetInt("vibration", 0);
    ASSERT_TRUE(settings.Save());
  }
  Settings reloaded(temp.Path());
  // The default of -1 differs from the stored values, so a missing key cannot pass. The comparison
  // is exact: the text 0.1 must read back as the very same float.
  EXPECT_EQ(reloaded.GetFloat("musicVolume", -1), 0.1f);
  EXPECT_EQ(reloaded.GetFloat("sfxVolume", -1), 1.0f);
  EXPECT_EQ(reloaded.GetInt("lastStage", -1), 12);
  EXPECT_EQ(reloaded.GetInt("vibration", -1), 0);
  // Kinds stay apart even for whole values written to the file.
  EXPECT_EQ(reloaded.GetInt("sfxVolume", -1), -1);
  // The same rule in the other direction: 12 was stored as an integer, so the float getter gives
  // its default.
  EXPECT_EQ(reloaded.GetFloat("lastStage", -1), -1.0f);
  EXPECT_FALSE(reloaded.HasUnsavedChanges());

  std::string text = AtomicFile::Read(reloaded.File()).value();
  // Widened to a double, 0.1f would print as 0.10000000149011612; the file must hold the short
  // form.
  EXPECT_THAT(text, HasSubstr("\"musicVolume\": 0.1"));
  // The decimal point carries the kind: a plain 1 would be read back as an integer.
  EXPECT_THAT(text, HasSubstr("\"sfxVolume\": 1.0"));
}

TEST(Settings, DeleteKeyAndOverwriteAreSaved) {
  test::TempDir temp;
  {
    Settings settings(temp.Path());
    settings.SetInt("a", 1);
    settings.SetInt("b", 2);
    // Puts both keys on disk first, so the second Save has to remove one and replace the other.
    settings.Save();
    settings.DeleteKey("a");
    settings.SetFloat("b", 2.5f);  // a key may change kind
    settings.Save();
  }
  Settings reloaded(temp.Path());
  EXPECT_FALSE(reloaded.HasKey("a"));
  // The old integer must not survive beside the new float under the same key.
  EXPECT_EQ(reloaded.GetInt("b", -1), -1);
  EXPECT_EQ(reloaded.GetFloat("b", -1), 2.5f);
}

TEST(Settings, FlushWritesOnlyAfterAChange) {
  test::TempDir temp;
  Settings settings(temp.Path());
  // Having nothing to write counts as success.
  EXPECT_TRUE(settings.Flush());
  EXPECT_FALSE(fs::exists(settings.File())) << "nothing changed, nothing written";

  settings.SetInt("level", 3);
  EXPECT_TRUE(settings.Flush());
  ASSERT_TRUE(fs::exists(settings.File()));

  // With the file gone, any write shows up as its return, so the next Flush reveals whether the
  // calls in between counted as changes.
  fs::remove(settings.File());
  settings.SetInt("level", 3);  // same value: not a change
  settings.DeleteKey("never-set");
  EXPECT_TRUE(settings.Flush());
  EXPECT_FALSE(fs::exists(settings.File()));

  settings.SetInt("level", 4);
  EXPECT_TRUE(settings.Flush());
  EXPECT_EQ(Settings(temp.Path()).GetInt("level", -1), 4);
}

TEST(Settings, CorruptFileIsLoggedAndStoreStartsEmpty) {
  // In order: an object cut short, valid JSON that is not an object, an empty file, and bytes that
  // are not valid UTF-8.
  for (const char* corrupt : {"{\"musicVolume\": 0.5,", "[1, 2]", "", "\xff\xfe"}) {
    test::TempDir temp;
    fs::path file = temp.WriteFile("settings.json", corrupt);
    log::Capture capture;

    Settings settings(temp.Path());
    EXPECT_FALSE(settings.HasKey("musicVolume"));
    EXPECT_TRUE(capture.Contains(file.string())) << "for: " << corrupt;
    // One bad file gives one warning. The check stops the test on failure because the next line
    // reads the first entry.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);

    // The store must stay usable, and saving must replace the bad file with one that loads.
    settings.SetFloat("musicVolume", 0.25f);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(Settings(temp.Path()).GetFloat("musicVolume", -1), 0.25f);
  }
}

TEST(Settings, ValuesOfOtherKindsInTheFileAreDroppedWithAWarning) {
  test::TempDir temp;
  // 1e300 is too large for a float and 10000000000 is past the 32-bit limit of 2147483647, so both
  // go the way of the string, while their neighbours load.
  temp.WriteFile("settings.json", R"({"name": "x", "huge": 1e300, "big": 10000000000, "ok": 5, "neg": -3})");
  log::Capture capture;

  Settings settings(temp.Path());
  EXPECT_EQ(settings.GetInt("ok", -1), 5);
  EXPECT_EQ(settings.GetInt("neg", 0), -3);
  for (const char* dropped : {"name", "huge", "big"}) {
    EXPECT_FALSE(settings.HasKey(dropped)) << dropped;
    EXPECT_TRUE(capture.Contains(std::string("key '") + dropped + "'")) << dropped;
  }
}

// The game used to stop at every start on such a file.
TEST(Settings, ANumberBeyondADoubleIsDroppedAloneWithAWarning) {
  test::TempDir temp;
  // A double ends near 1.8e308, so 1e400 is out of range for the JSON parser itself; the remaining
  // keys must load all the same.
  temp.WriteFile("settings.json", R"({"BGMVolume": 1e400, "HapticEnabled": 1, "other": [[[[]]]]})");
  log::Capture capture;

  Settings settings(temp.Path());
  EXPECT_FALSE(settings.HasKey("BGMVolume"));
  EXPECT_EQ(settings.GetInt("HapticEnabled", -1), 1);
  EXPECT_EQ(capture.Count("key 'BGMVolume': dropping 1e400"), 1u);
  EXPECT_EQ(capture.Count("key 'other': dropping array"), 1u);
  EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST(Settings, AFileThatIsNoRegularFileIsNotWaitedOn) {
  // Opening a FIFO for reading can block until a writer comes, and /dev/zero never ends, so an
  // ordinary read of either could hang the start.
  for (const char* kind : {"fifo", "device"}) {
    test::TempDir temp;
    const fs::path file = temp.Path() / "settings.json";
    if (std::string_view(kind) == "fifo")
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    else
      fs::create_symlink("/dev/zero", file);
    log::Capture capture;

    Settings settings(temp.Path());
    EXPECT_FALSE(settings.HasKey("BGMVolume")) << kind;
    EXPECT_EQ(capture.Count("not a regular file"), 1u) << kind;
    settings.SetFloat("BGMVolume", 0.5f);
    ASSERT_TRUE(settings.Save()) << kind;
    // symlink_status looks at the link itself, so this holds only if Save replaced the link or
    // FIFO instead of writing through it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << kind;
    EXPECT_EQ(Settings(temp.Path()).GetFloat("BGMVolume", -1), 0.5f) << kind;
  }
}

TEST(Settings, NonFiniteFloatIsRefused) {
  test::TempDir temp;
  Settings settings(temp.Path());
  settings.SetFloat("volume", 0.5f);
  log::Capture capture;

  // JSON has no notation for NaN or infinity. A refused value leaves the earlier 0.5 in place, and
  // a new key is not created.
  settings.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  settings.SetFloat("other", std::numeric_limits<float>::infinity());
  EXPECT_EQ(settings.GetFloat("volume", -1), 0.5f);
  EXPECT_FALSE(settings.HasKey("other"));
  EXPECT_EQ(capture.Count("non-finite"), 2u);
}

TEST(Settings, FailedSaveKeepsChangesForTheNextFlush) {
  test::TempDir temp;
  fs::path dir = temp.Path() / "save";
  fs::create_directories(dir);
  Settings settings(dir);
  settings.SetInt("coins", 9);
  // Without its folder the file cannot be written, which makes the next Flush fail.
  fs::remove_all(dir);
  log::Capture capture;

  EXPECT_FALSE(settings.Flush());
  EXPECT_TRUE(settings.HasUnsavedChanges());
  EXPECT_TRUE(capture.Contains((dir / "settings.json").string()));

  fs::create_directories(dir);
  // No setter is called in between, so this write depends on the failed Flush having kept the
  // change pending.
  EXPECT_TRUE(settings.Flush());
  EXPECT_EQ(Settings(dir).GetInt("coins", -1), 9);
}

}  // namespace
}  // namespace engine
