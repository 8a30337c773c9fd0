/*
 * Checks that files are replaced whole through a temporary, that failed writes leave nothing
 * behind, and that reads refuse what is not a regular file or is too large. Each test works in its
 * own TempDir and compares the contents read back, the folder listing or the error text. Write
 * answers with a bool and Read with an optional; both take an optional string for the reason. The
 * last test covers clearing up temporaries left by an interrupted write.
 */
#include "engine/storage/AtomicFile.h"

#include "TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

// Lists one folder level, hidden names included, so a leftover temporary would show. Directory
// iteration has no defined order, hence the sort before comparing.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFile, WritesAndReplacesWithoutLeavingTemporaries) {
  test::TempDir temp;
  fs::path file = temp.Path() / "playerData.json";
  // The length is given because the string holds a zero byte; without it the contents would end
  // after "a".
  std::string binary("a\0b\nc", 5);

  ASSERT_TRUE(AtomicFile::Write(file, "first"));
  ASSERT_TRUE(AtomicFile::Write(file, binary));

  EXPECT_EQ(AtomicFile::Read(file), binary);
  EXPECT_EQ(Entries(temp.Path()), std::vector<std::string>{"playerData.json"});
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

TEST(AtomicFile, LargeContentsSurviveIntact) {
  test::TempDir temp;
  fs::path file = temp.Path() / "big.bin";
  std::string contents;
  // The pattern repeats every 251 bytes, a prime, so a block lost or shifted by a power of two
  // would not line up with the expected contents.
  for (int i = 0; i < 300000; ++i) contents += static_cast<char>(i * 31 % 251);

  ASSERT_TRUE(AtomicFile::Write(file, contents));
  EXPECT_EQ(AtomicFile::Read(file), contents);
}

// Write does not create missing parent folders: "gone" must not exist afterwards either.
TEST(AtomicFile, MissingFolderFailsWithTheFileAndReason) {
  test::TempDir temp;
  fs::path file = temp.Path() / "gone" / "settings.json";
  std::string error;

  EXPECT_FALSE(AtomicFile::Write(file, "x", &error));
  EXPECT_THAT(error, AllOf(HasSubstr(file.string()), HasSubstr("No such file or directory")));
  EXPECT_FALSE(AtomicFile::Write(file, "x"));  // no error text asked for
  EXPECT_TRUE(Entries(temp.Path()).empty());
}

// The rename is the last step; when it fails the temporary already holds the contents and must go.
TEST(AtomicFile, FailedReplaceKeepsTheTargetAndRemovesTheTemporary) {
  test::TempDir temp;
  fs::path target = temp.Path() / "occupied";
  // A folder that is not empty cannot be replaced by renaming a file over it, which makes the last
  // step fail after the temporary was written.
  temp.WriteFile("occupied/keep.txt", "kept");
  std::string error;

  EXPECT_FALSE(AtomicFile::Write(target, "new", &error));
  EXPECT_THAT(error, AllOf(HasSubstr(target.string()), HasSubstr("cannot replace")));
  EXPECT_EQ(Entries(temp.Path()), std::vector<std::string>{"occupied"});
  EXPECT_EQ(AtomicFile::Read(target / "keep.txt"), "kept");
}

TEST(AtomicFile, ReadReportsWhatWentWrong) {
  test::TempDir temp;
  std::string error;

  EXPECT_EQ(AtomicFile::Read(temp.Path() / "none.json", &error), std::nullopt);
  EXPECT_THAT(error, AllOf(HasSubstr("none.json"), HasSubstr("No such file or directory")));

  // A folder can exist and still not be read. The error string is used again, so this check passes
  // only if the second call writes its own reason.
  EXPECT_EQ(AtomicFile::Read(temp.Path(), &error), std::nullopt);
  EXPECT_THAT(error, AllOf(HasSubstr(temp.Path().string()), HasSubstr("Is a directory")));
}

// Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never ends, so
// a plain read of either would hang. The links show that the kind of the target decides, not the
// link itself: a link to a regular file still reads.
TEST(AtomicFile, ReadsOnlyRegularFilesAndNeverWaits) {
  test::TempDir temp;
  const fs::path fifo = temp.Path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const fs::path toFifo = temp.Path() / "link-to-fifo";
  fs::create_symlink(fifo, toFifo);
  const fs::path device = temp.Path() / "link-to-device";
  fs::create_symlink("/dev/zero", device);
  const fs::path regular = temp.WriteFile("real.json", "{}");
  const fs::path toRegular = temp.Path() / "link-to-real";
  fs::create_symlink(regular, toRegular);

  std::string error;
  for (const fs::path& refused : {fifo, toFifo}) {
    EXPECT_EQ(AtomicFile::Read(refused, &error), std::nullopt);
    EXPECT_THAT(error, AllOf(HasSubstr(refused.string()), HasSubstr("FIFO, not a regular file")));
  }
  EXPECT_EQ(AtomicFile::Read(device, &error), std::nullopt);
  EXPECT_THAT(error, HasSubstr("device, not a regular file"));
  EXPECT_EQ(AtomicFile::Read(toRegular), "{}");
}

TEST(AtomicFile, AFileAboveTheLimitIsRefusedNotRead) {
  test::TempDir temp;
  const fs::path file = temp.WriteFile("big.json", std::string(5000, ' '));
  std::string error;
  // The limit is inclusive: 5000 bytes are refused at 4096 but read in full at a limit of exactly
  // 5000.
  EXPECT_EQ(AtomicFile::Read(file, &error, 4096), std::nullopt);
  EXPECT_THAT(error, AllOf(HasSubstr(file.string()), HasSubstr("above the limit of 4096 bytes")));
  EXPECT_EQ(AtomicFile::Read(file, &error, 5000), std::string(5000, ' '));
}

// The two names to be removed have a leading dot and six characters after ".tmp-". "folder" and
// "L1NK00" are six characters long as well, so that folder and that link stay because of their
// kind, not their name; "abc" fails on length alone.
TEST(AtomicFile, StaleTemporariesOfItsOwnNamingAreRemovedAndNothingElse) {
  test::TempDir temp;
  temp.WriteFile(".playerData.json.tmp-a1B2c3", "half a sa");
  temp.WriteFile(".settings.json.tmp-ZZZZZZ", "{");
  temp.WriteFile("playerData.json", "{}");
  temp.WriteFile("notes.tmp-123456", "not ours: no leading dot");
  temp.WriteFile(".playerData.json.tmp-abc", "not ours: too short");
  temp.WriteFile(".keep.tmp-folder/inside", "a folder is never ours");
  fs::create_symlink(temp.Path() / "playerData.json", temp.Path() / ".link.tmp-L1NK00");

  EXPECT_TRUE(AtomicFile::IsTemporaryName(".playerData.json.tmp-a1B2c3"));
  EXPECT_FALSE(AtomicFile::IsTemporaryName("playerData.json"));
  EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(temp.Path()), 2);
  // The expected names are in byte order, as Entries sorts them: the dot comes before letters.
  EXPECT_EQ(Entries(temp.Path()), (std::vector<std::string>{".keep.tmp-folder", ".link.tmp-L1NK00",
                                                             ".playerData.json.tmp-abc", "notes.tmp-123456",
                                                             "playerData.json"}));
}

}  // namespace
}  // namespace engine
