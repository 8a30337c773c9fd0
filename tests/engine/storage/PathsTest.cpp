/*
 * Checks how the data folder and the persistent folder are chosen from a flag, the environment and
 * built-in fallbacks, and how an unusable choice is reported. A test lays out folders below its
 * own TempDir, points the environment or the current folder there, and calls the static resolvers
 * of Paths. Failures are judged by the text of the LoadError. ScopedCwd is declared after TempDir,
 * so the old current folder is back before the temporary one is removed.
 */
#include "engine/storage/Paths.h"

#include "ScopedCwd.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "engine/core/LoadError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ScopedCwd;
using test::ScopedEnv;
using test::TempDir;
using ::testing::AllOf;
using ::testing::HasSubstr;

// Hands back the message so that a caller can match parts of it. If nothing is thrown, the failure
// is recorded here and the empty result fails the caller's matcher as well; other exception types
// pass through to the test framework.
std::string LoadErrorText(const std::function<void()>& call) {
  try {
    call();
  } catch (const LoadError& e) {
    return e.what();
  }
  ADD_FAILURE() << "expected a LoadError";
  return {};
}

TEST(PathsDataDir, FlagWinsOverEnvironment) {
  TempDir temp;
  fs::create_directories(temp.Path() / "flag");
  fs::create_directories(temp.Path() / "env");
  // Stays set for both calls: the first must ignore it, the second has no flag and must use it.
  ScopedEnv env("MD_DATA_DIR", (temp.Path() / "env").string());

  EXPECT_EQ(Paths::ResolveDataDir(temp.Path() / "flag"), temp.Path() / "flag");
  EXPECT_EQ(Paths::ResolveDataDir(std::nullopt), temp.Path() / "env");
}

TEST(PathsDataDir, RelativeFlagBecomesAbsolute) {
  TempDir temp;
  fs::create_directories(temp.Path() / "mine");
  ScopedCwd cwd(temp.Path());

  fs::path dir = Paths::ResolveDataDir(fs::path("mine"));
  EXPECT_TRUE(dir.is_absolute());
  // Compares the folders themselves, not their spelling, because the current folder may be
  // reported without the symbolic links that the temporary path contains.
  EXPECT_TRUE(fs::equivalent(dir, temp.Path() / "mine"));
}

TEST(PathsDataDir, UnusableChoiceIsAnErrorNotAFallback) {
  TempDir temp;
  fs::path file = temp.WriteFile("plain.txt", "x");
  fs::path missing = temp.Path() / "nowhere";

  EXPECT_THAT(LoadErrorText([&] { Paths::ResolveDataDir(missing); }),
              AllOf(HasSubstr(missing.string()), HasSubstr("does not exist")));
  EXPECT_THAT(LoadErrorText([&] { Paths::ResolveDataDir(file); }),
              AllOf(HasSubstr(file.string()), HasSubstr("not a directory")));

  // The variable follows the same rule as the flag, and the message must also name it so the user
  // knows where the bad path came from.
  ScopedEnv env("MD_DATA_DIR", missing.string());
  EXPECT_THAT(LoadErrorText([&] { Paths::ResolveDataDir(std::nullopt); }),
              AllOf(HasSubstr(missing.string()), HasSubstr("MD_DATA_DIR")));
}

// The test program has no data folder beside it, so the search ends in the current folder.
TEST(PathsDataDir, FallsBackToDataUnderCurrentFolder) {
  TempDir temp;
  // Keeps a value inherited from the developer's shell from answering before the fallback is
  // reached.
  ScopedEnv env("MD_DATA_DIR", std::nullopt);
  ScopedCwd cwd(temp.Path());
  // Resolving before the folder exists shows that the data folder is only looked up, not created,
  // unlike the persistent one.
  ASSERT_THAT(LoadErrorText([] { Paths::ResolveDataDir(std::nullopt); }),
              AllOf(HasSubstr((temp.Path() / "data").string()), HasSubstr("does not exist")));

  fs::create_directories(temp.Path() / "data");
  EXPECT_TRUE(fs::equivalent(Paths::ResolveDataDir(std::nullopt), temp.Path() / "data"));
}

// One row of the precedence table; flag and saveEnv say whether those two sources are present at
// all.
struct PersistentCase {
  const char* name;
  bool flag;
  bool saveEnv;
  std::optional<std::string> xdg;  // relative to the temp folder unless it starts with '!'
  fs::path expected;               // relative to the temp folder
};

class PathsPersistentDir : public ::testing::TestWithParam<PersistentCase> {};

TEST_P(PathsPersistentDir, FollowsPrecedenceAndCreatesTheFolder) {
  const PersistentCase& c = GetParam();
  TempDir temp;
  auto at = [&](const char* sub) { return (temp.Path() / sub).string(); };
  std::optional<std::string> xdg;
  // "xdg" becomes a path below the temporary folder, while "!relative/xdg" loses its mark and
  // stays relative. The text must not be empty, since front() reads its first character.
  if (c.xdg) xdg = c.xdg->front() == '!' ? c.xdg->substr(1) : at(c.xdg->c_str());

  ScopedEnv save("MD_SAVE_DIR", c.saveEnv ? std::optional(at("env/save")) : std::nullopt);
  ScopedEnv xdgEnv("XDG_DATA_HOME", xdg);
  // Set in every case, so the last fallback lands in the temporary folder and not in the real
  // home.
  ScopedEnv home("HOME", at("home"));
  std::optional<fs::path> flag;
  // Neither level exists yet, so the resolver has to create parents too.
  if (c.flag) flag = temp.Path() / "flag" / "deep";

  fs::path dir = Paths::ResolvePersistentDir(flag);
  EXPECT_EQ(dir, temp.Path() / c.expected);
  EXPECT_TRUE(fs::is_directory(dir));
}

// The rows take away one source after another, so each remaining one gets its turn to win. A
// relative XDG_DATA_HOME counts as not set and leads on to HOME.
INSTANTIATE_TEST_SUITE_P(Precedence, PathsPersistentDir,
                         ::testing::Values(PersistentCase{"Flag", true, true, "xdg", "flag/deep"},
                                           PersistentCase{"SaveEnv", false, true, "xdg", "env/save"},
                                           PersistentCase{"Xdg", false, false, "xdg", "xdg/merge-defense"},
                                           PersistentCase{"RelativeXdgIgnored", false, false, "!relative/xdg",
                                                          "home/.local/share/merge-defense"},
                                           PersistentCase{"Home", false, false, std::nullopt,
                                                          "home/.local/share/merge-defense"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathsPersistentDirErrors, FolderThatCannotBeMadeIsReported) {
  TempDir temp;
  fs::path file = temp.WriteFile("taken", "x");

  EXPECT_THAT(LoadErrorText([&] { Paths::ResolvePersistentDir(file); }),
              AllOf(HasSubstr(file.string()), HasSubstr("not a directory")));
  // A plain file stands where the parent folder should be, so creation itself fails.
  EXPECT_THAT(LoadErrorText([&] { Paths::ResolvePersistentDir(file / "below"); }),
              AllOf(HasSubstr((file / "below").string()), HasSubstr("cannot be created")));
}

}  // namespace
}  // namespace engine
