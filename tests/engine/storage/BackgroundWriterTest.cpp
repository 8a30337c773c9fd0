// Saves written off the frame thread: in order, the last state always on disk at the end, every caller told how
// its write ended, reads and the owner's end waiting for what is pending.
#include "engine/storage/BackgroundWriter.h"

#include "TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StorageSystem.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Counts how writes ended. The counters need no lock because the callbacks run on the thread that
// asks for delivery, not on the writing one.
struct Outcome {
  int ok = 0, failed = 0;
  std::vector<std::string> errors;
  // The callback holds a pointer to this Outcome, so the Outcome must outlive the writer; the
  // tests declare it first for that reason.
  BackgroundWriter::Done Count() {
    return [this](bool good, const std::string& error) {
      ++(good ? ok : failed);
      if (!good) errors.push_back(error);
    };
  }
};

// The loop makes 200 counted saves, and the final one reports the thread instead of counting, so
// ok ends at exactly 200. The other file is written at i = 0, 50, 100 and 150 without a callback,
// hence "volume 150". Some writes may be finished before WaitIdle, yet their callbacks still wait
// for it.
TEST(BackgroundWriter, ManyQuickSavesEndWithTheLastStateAndEveryCallerIsToldAfterItsWriteEnded) {
  test::TempDir temp;
  const fs::path save = temp.Path() / "playerData.json", other = temp.Path() / "settings.json";
  Outcome outcome;
  BackgroundWriter writer;
  const std::thread::id frameThread = std::this_thread::get_id();
  std::thread::id toldOn;
  for (int i = 0; i < 200; ++i) {
    writer.Write(save, "gold " + std::to_string(i), outcome.Count());
    if (i % 50 == 0) writer.Write(other, "volume " + std::to_string(i));
  }
  writer.Write(save, "gold final", [&](bool, const std::string&) { toldOn = std::this_thread::get_id(); });
  EXPECT_EQ(outcome.ok, 0) << "nobody is told before the owner delivers";
  writer.WaitIdle();
  EXPECT_EQ(outcome.ok, 200);
  EXPECT_EQ(outcome.failed, 0);
  EXPECT_EQ(toldOn, frameThread);
  EXPECT_EQ(AtomicFile::Read(save), "gold final");
  EXPECT_EQ(AtomicFile::Read(other), "volume 150");
}

// There is no WaitIdle here: Read itself must wait for the pending write to that file. Each round
// fills 64 KiB with a different letter, 'a' to 't', so old or half-written contents would not
// match.
TEST(BackgroundWriter, AReadRightAfterAWriteSeesTheNewContents) {
  test::TempDir temp;
  const fs::path file = temp.Path() / "playerData.json";
  BackgroundWriter writer;
  for (int i = 0; i < 20; ++i) {
    const std::string contents(size_t(64) << 10, char('a' + i));
    writer.Write(file, contents);
    ASSERT_EQ(AtomicFile::Read(file), contents) << "write " << i;
  }
}

TEST(BackgroundWriter, AWriteThatFailsIsReportedNamingTheFileAndTheNextOneStillLands) {
  test::TempDir temp;
  const fs::path gone = temp.Path() / "removed" / "playerData.json", kept = temp.Path() / "playerData.json";
  Outcome outcome;
  BackgroundWriter writer;
  writer.Write(gone, "lost", outcome.Count());
  writer.Write(kept, "kept", outcome.Count());
  writer.WaitIdle();
  EXPECT_EQ(outcome.ok, 1);
  // An ASSERT, because errors[0] below needs an entry to exist.
  ASSERT_EQ(outcome.failed, 1);
  EXPECT_THAT(outcome.errors[0], HasSubstr(gone.string()));
  EXPECT_EQ(AtomicFile::Read(kept), "kept");
}

TEST(BackgroundWriter, TheOwnersEndWaitsForEveryPendingWrite) {
  test::TempDir temp;
  const fs::path file = temp.Path() / "playerData.json";
  {
    // The inner scope ends the writer with up to 31 writes still pending, and its destructor must
    // finish them before the files are checked.
    BackgroundWriter writer;
    for (int i = 0; i < 30; ++i) writer.Write(temp.Path() / ("slot" + std::to_string(i)), std::string(4096, 'x'));
    writer.Write(file, "last");
  }
  EXPECT_EQ(AtomicFile::Read(file), "last");
  EXPECT_TRUE(fs::exists(temp.Path() / "slot29"));

  // The world's storage: told at the start of a later frame, and the game's final flush waits.
  Outcome outcome;
  {
    World world;
    auto& storage = world.AddSystem<StorageSystem>(Paths{temp.Path(), temp.Path()});
    storage.writer().Write(file, "from the game", outcome.Count());
    // Step delivers the callbacks. The sleep gives the writing thread time, and the bound of 1000
    // frames turns a lost callback into a failed check instead of an endless loop.
    for (int frame = 0; frame < 1000 && outcome.ok == 0; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      world.Step(1.0 / 60);
    }
    EXPECT_EQ(outcome.ok, 1);
    storage.writer().Write(file, "at quit", outcome.Count());
    // No Step follows the second write, so Flush must both wait for it and deliver its callback,
    // which takes ok from 1 to 2.
    EXPECT_TRUE(storage.Flush());
    EXPECT_EQ(outcome.ok, 2);
  }
  EXPECT_EQ(AtomicFile::Read(file), "at quit");
}

}  // namespace
}  // namespace engine
