#include "engine/storage/AtomicFile.h"

#include "TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFile, WritesAndReplacesWithoutLeavingTemporaries) {
  test::TempDir temp;
  fs::path file = temp.Path() / "playerData.json";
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
  for (int i = 0; i < 300000; ++i) contents += static_cast<char>(i * 31 % 251);

  ASSERT_TRUE(AtomicFile::Write(file, contents));
  EXPECT_EQ(AtomicFile::Read(file), contents);
}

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

  EXPECT_EQ(AtomicFile::Read(temp.Path(), &error), std::nullopt);
  EXPECT_THAT(error, AllOf(HasSubstr(temp.Path().string()), HasSubstr("Is a directory")));
}

}  // namespace
}  // namespace engine
